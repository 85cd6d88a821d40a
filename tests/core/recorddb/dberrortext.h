#pragma once

// Readable failure messages for tests of the record database layer.

#include "core/recorddb/dberror.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavrel::dbtest {

/// The password the test databases are made with.
inline const QString Password = QStringLiteral("7139");

inline std::string describe(const DbError &error)
{
    return std::to_string(error.number) + " " + error.text.toStdString();
}

inline ::testing::AssertionResult isOk(const DbError &error)
{
    if (error.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(error);
}

inline ::testing::AssertionResult failsWith(const DbError &error, int expected)
{
    if (error.number == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << describe(error);
}

} // namespace tavrel::dbtest
