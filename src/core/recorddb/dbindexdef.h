#pragma once

#include <QString>

namespace tavrel {

/// A single-field index of a table, ascending, neither unique nor primary.
struct DbIndexDef {
    QString name;
    QString field;

    bool operator==(const DbIndexDef &other) const = default;
};

} // namespace tavrel
