#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl diff A B / diff A --camcorder: one line per difference, "PAGE ADDRESS A B".
int diffCommand(const CtlOptions &options);

} // namespace tavrel::ctl
