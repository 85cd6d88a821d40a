#pragma once

#include <QString>

namespace tavrel {

class MessageService;

/// Message lookups: each turns a small number into a text of the current language; an
/// unlisted number gives an empty text (and the Show* routines show nothing).
QString MsgConfirm(int language, int n);
QString MsgSettingFile(int language, int n);
QString MsgDbMaker(int language, int n);
QString MsgDbInput(int language, int n);
QString MsgGeneral(int language, int n);

/// Shows the message of an interface unit error code (-1..-10) with an OK button.
void ShowUnitError(MessageService &messages, int language, int code);
/// Shows the message of a link or file error code with an OK button.
void ShowLinkError(MessageService &messages, int language, int code);

} // namespace tavrel
