#pragma once

namespace tavrel::ctl {

/// From now on Ctrl-C (SIGINT) and SIGTERM request a stop instead of ending the program, so a
/// run can leave the camcorder in normal mode with write-enable off. A second Ctrl-C ends the
/// program at once.
void installStopSignal();
/// True once a stop signal came.
bool stopSignalled();

} // namespace tavrel::ctl
