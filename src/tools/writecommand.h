#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl write FILE: all pages of a page data file that the model shows, or one page
/// (--page), to the camcorder.
int writeCommand(const CtlOptions &options);

} // namespace tavrel::ctl
