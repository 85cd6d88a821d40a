#pragma once

#include "core/recorddb/dberror.h"

#include <utility>
#include <variant>

namespace tavrel {

/// A value of the record database layer, or the error that kept it from being made.
template <typename T>
class DbResult {
public:
    DbResult(T value) : m_state(std::move(value)) {}
    DbResult(DbError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<T>(m_state); }
    const T &value() const & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    /// The error; number 0 when there is a value.
    DbError error() const { return ok() ? DbError{} : std::get<DbError>(m_state); }
    int errorNumber() const { return error().number; }

private:
    std::variant<T, DbError> m_state;
};

} // namespace tavrel
