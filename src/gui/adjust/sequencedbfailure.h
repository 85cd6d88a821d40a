#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

class MessageService;

/// Tells a failure of a sequence database operation: a working table refused for an
/// untouched step is "Input Error. No.n" in the box the editor has always shown for it;
/// anything else is what failed and why.
void showSequenceDbFailure(MessageService &messages, const QString &what, const Error &why);

} // namespace tavrel
