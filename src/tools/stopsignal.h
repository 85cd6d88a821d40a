#pragma once

namespace tavrel::ctl {

/// From now on Ctrl-C (SIGINT), SIGTERM, SIGHUP (the terminal closed) and SIGQUIT request a
/// stop instead of ending the program, so a run can leave the camcorder in normal mode with
/// write-enable off. A second signal of the same kind ends the program at once. SIGPIPE is
/// ignored: a reader that went away makes a write fail, and that failure stops the command.
void installStopSignal();
/// True once a stop signal came, or once standard output or standard error could not be
/// written (a closed pipe): nobody is left to see the run, so it ends safely.
bool stopSignalled();

} // namespace tavrel::ctl
