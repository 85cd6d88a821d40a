#pragma once

#include <QString>

namespace tavrel {

class MessageService;

/// Opens a help page of the program folder ("Readme.html" …) in the desktop's browser. A
/// page that is missing is reported instead of opening a browser on nothing.
void openHelpPage(MessageService &messages, const QString &page);

} // namespace tavrel
