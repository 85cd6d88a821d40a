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

/// The message of an interface unit error code (-1..-10); empty for another code.
QString unitErrorText(int language, int code);
/// Shows the message of an interface unit error code (-1..-10) with an OK button (title
/// "Tavrel", error icon); nothing for another code.
void ShowUnitError(MessageService &messages, int language, int code);
/// The message of a link or file error code (-3, -4, -5, -6, -8, -9, -21); empty for others.
QString linkErrorText(int language, int code);
/// Shows the message of a link or file error code with an OK button; nothing for an unlisted
/// code.
void ShowLinkError(MessageService &messages, int language, int code);

} // namespace tavrel
