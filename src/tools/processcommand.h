#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl process: lists the buttons of a process database or shows one button's steps,
/// reading the database only.
int processCommand(const CtlOptions &options);

} // namespace tavrel::ctl
