#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl process: lists the buttons of a process database, shows one button's steps, or
/// runs one (by button number or title) against the camcorder, reading the database only.
int processCommand(const CtlOptions &options);

} // namespace tavrel::ctl
