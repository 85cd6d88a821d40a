#pragma once

#include <QString>

namespace tavrel {

class AppContext;

/// Shows a help page of the home folder ("Readme.html" …) in Tavrel's own help window, or the
/// installed one when the home has none. A page that is missing is reported instead of showing
/// nothing.
void openHelpPage(const AppContext &ctx, const QString &page);

} // namespace tavrel
