#pragma once

#include <QString>

namespace tavrel {

class MessageService;

/// Shows a help page of the program folder ("Readme.html" …) in Tavrel's own help window. A
/// page that is missing is reported instead of showing nothing.
void openHelpPage(MessageService &messages, const QString &page);

} // namespace tavrel
