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

inline std::string describe(const Error &error)
{
    return std::to_string(error.engineCode) + " " + error.text.toStdString();
}

template <typename T>
std::string describe(const Result<T> &result)
{
    return describe(result.error());
}

template <typename T>
::testing::AssertionResult isOk(const Result<T> &result)
{
    if (result)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(result);
}

template <typename T>
::testing::AssertionResult failsWith(const Result<T> &result, int expected)
{
    if (!result && result.engineCode() == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got "
                                         << describe(result);
}

} // namespace tavrel::dbtest
