#pragma once

namespace tavrel::ctl {

class CtlOptions;

/// tavrelctl adjust: lists the sequences of an adjustment sequence database, or runs one
/// (by button number or title) against the camcorder, writing nothing to the database.
int adjustCommand(const CtlOptions &options);

} // namespace tavrel::ctl
