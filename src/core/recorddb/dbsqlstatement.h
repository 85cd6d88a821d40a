#pragma once

#include "core/recorddb/dbfielddef.h"
#include "core/recorddb/dbquery.h"

#include <QList>
#include <QString>

namespace tavrel {

/// One of the few SQL statements the databases accept, taken apart into names and values.
struct DbSqlStatement {
    enum class Kind {
        Select,      ///< SELECT * FROM table [ORDER BY field [ASC|DESC], …]
        CreateTable, ///< CREATE TABLE table (field SHORT|TEXT[(n)], …)
        DropTable,   ///< DROP TABLE table
        DropIndex,   ///< DROP INDEX index ON table
    };

    Kind kind = Kind::Select;
    QString table;
    QString index;
    QList<DbFieldDef> fields;
    DbQuery query;
};

} // namespace tavrel
