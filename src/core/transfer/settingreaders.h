#pragma once

#include <QStringList>

namespace tavrel {

class AppContext;

/// Writes the write-enable list of the current model setting file to the camcorder, in file
/// order: each entry's data when on, 00 when off. Returns what failed (the file unreadable,
/// entries the unit refused); empty when every entry was written.
QStringList Set_WriteEnable(AppContext &context, bool on);

/// The number of pages the current model setting file lists ("No2" and "No3"); 0 when the
/// file cannot be read.
int Count_PageTabs(AppContext &context);

} // namespace tavrel
