#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace tavrel {

enum class DbCompare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, IsNull,
                       IsNotNull };

/// One condition of a filter: field, comparison and value. The value is always bound as a
/// parameter; texts compare without regard to case.
struct DbCondition {
    QString field;
    DbCompare compare = DbCompare::Equal;
    QVariant value;
};

/// One key of a sort order.
struct DbSortKey {
    QString field;
    bool ascending = true;
};

/// What a dynaset shows: the rows of one table that meet every condition, in the sort order
/// (rows that sort alike stay in stored order).
struct DbQuery {
    QString table;
    QList<DbCondition> filter;
    QList<DbSortKey> sort;
};

} // namespace tavrel
