#pragma once

// What the text file targets share: the readers and writers they call return either an
// optional and an error text or a Result, and these helpers take both.

#include "core/app/result.h"

#include <QString>

#include <optional>

namespace tavrel::fuzz {

/// The reason of a failed write ("" when it was written), from an error text or a result.
inline QString failure(const QString &errorText)
{
    return errorText;
}
inline QString failure(const Result<void> &result)
{
    return result.error().text;
}

/// The reason a failed read gave, as far as the reader tells one ("" from an optional).
template <typename T>
QString reasonOf(const std::optional<T> &)
{
    return {};
}
template <typename T>
QString reasonOf(const Result<T> &read)
{
    return read.error().text;
}

/// True when the reader tells its reasons (it returns a Result).
template <typename T>
constexpr bool tellsReasons(const std::optional<T> &)
{
    return false;
}
template <typename T>
constexpr bool tellsReasons(const Result<T> &)
{
    return true;
}

} // namespace tavrel::fuzz
