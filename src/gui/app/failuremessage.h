#pragma once

#include "core/app/messageservice.h"
#include "core/app/result.h"

#include <QString>

namespace tavrel {

/// Shows what failed and why (failureText) in one message box, as every screen tells a
/// failure the core returned.
void showFailure(MessageService &messages, const QString &what, const Error &why,
                 MsgIcon icon = MsgIcon::Exclamation, const QString &title = programTitle());

} // namespace tavrel
