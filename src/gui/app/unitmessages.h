#pragma once

#include "core/app/result.h"

namespace tavrel {

class AppContext;
class MessageService;

/// Shows the message of an interface unit error code (-1..-10) with an OK button (title
/// "Tavrel", error icon); nothing for another code.
void ShowUnitError(MessageService &messages, int language, int code);

/// Shows the message of a link or file error code (linkErrorText) with an OK button and its
/// icon (linkErrorIcon); nothing for an unlisted code.
void ShowLinkError(MessageService &messages, int language, int code);

/// Shows why the link check failed (linkFailureText, error icon, title "Tavrel"). Only a
/// link failure is told: a setting file the check could not read fails without a message.
void showLinkFailure(MessageService &messages, const Error &failure);

/// The link check of a screen: CheckLink of the context's camcorder, its failure shown.
/// True when the screen may talk to the camcorder.
bool linkChecked(AppContext &ctx);

} // namespace tavrel
