#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl adjust export BUTNO: the sequence of a button as CSV (fourteen fields and a
/// header) on standard output or into the file of -o.
int adjustExportCommand(const CtlOptions &options);

/// tavrelctl adjust import FILE BUTNO: checks every row of a CSV file first, then replaces the
/// button's sequence by it in one change of the database; any problem changes nothing.
int adjustImportCommand(const CtlOptions &options);

} // namespace tavrel::ctl
