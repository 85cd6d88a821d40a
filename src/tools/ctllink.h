#pragma once

#include "core/app/result.h"

namespace tavrel {
class AppContext;
}

namespace tavrel::ctl {

/// Prints why a link check failed as the screens tell it (message 5125 and the reason); for a
/// setting file the check could not read, its reason.
void tellLinkFailure(AppContext &context, const Error &failure);

/// The link check before a command talks to the camcorder: CheckLink of the context's
/// camcorder, its failure printed. True when the command may go on.
bool linkChecked(AppContext &context);

} // namespace tavrel::ctl
