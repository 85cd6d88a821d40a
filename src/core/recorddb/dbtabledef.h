#pragma once

#include "core/recorddb/dbfielddef.h"
#include "core/recorddb/dbindexdef.h"

#include <QList>
#include <QString>

namespace tavrel {

/// A table: its name, its fields in the order of creation and its indexes.
struct DbTableDef {
    QString name;
    QList<DbFieldDef> fields;
    QList<DbIndexDef> indexes;

    /// Position of a field, names compared without regard to case; -1 when missing.
    int fieldIndex(const QString &fieldName) const
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    /// Position of an index, names compared without regard to case; -1 when missing.
    int indexIndex(const QString &indexName) const
    {
        for (int i = 0; i < indexes.size(); ++i) {
            if (indexes.at(i).name.compare(indexName, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

} // namespace tavrel
