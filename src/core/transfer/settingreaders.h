#pragma once

#include "core/unit/interfaceunit.h"

#include <QStringList>

#include <vector>

namespace tavrel {

class CurrentCamcorder;
class ModelSession;

/// The write-enable list of a model session as camcorder bytes, in file order; entries that
/// are no camcorder byte are left out and named in problems (with an unreadable setting
/// file).
std::vector<UnitByte> writeEnableBytes(const ModelSession &model,
                                       QStringList *problems = nullptr);

/// Writes the write-enable list of the current model to the camcorder, in file
/// order: each entry's data when on, 00 when off. Returns what failed (the file unreadable,
/// entries the unit refused); empty when every entry was written. taken, when given, counts
/// the entries the camcorder took.
QStringList Set_WriteEnable(const CurrentCamcorder &camcorder, bool on, int *taken = nullptr);

/// The number of pages a model session's setting file lists ("No2" and "No3"); 0 when the
/// file cannot be read.
int Count_PageTabs(const ModelSession &model);

} // namespace tavrel
