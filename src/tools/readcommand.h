#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl read: all pages, one page (--page) or one byte (--page --address) of the
/// camcorder into a page data file, standard output, or (one byte) a line on standard output.
int readCommand(const CtlOptions &options);

} // namespace tavrel::ctl
