#pragma once

#include "core/app/messageservice.h"

#include <QString>

namespace tavrel {

/// Message lookups: each turns a small number into a text of the current language; an
/// unlisted number gives an empty text (and the front ends show nothing for it).
QString MsgConfirm(int language, int n);
QString MsgSettingFile(int language, int n);
QString MsgDbMaker(int language, int n);
QString MsgDbInput(int language, int n);
QString MsgGeneral(int language, int n);

/// The message of an interface unit error code (-1..-10); empty for another code. It is
/// shown with an OK button, the title "Tavrel" and the error icon.
QString unitErrorText(int language, int code);
/// The message of a link or file error code (-3, -4, -5, -6, -8, -9, -21); empty for others.
QString linkErrorText(int language, int code);
/// The icon the message of a link or file error code is shown with: the error icon for a
/// lost camcorder or a refused write, the warning icon for the others.
MsgIcon linkErrorIcon(int code);

} // namespace tavrel
