#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tavrel {

/// Why an operation failed: a text for the technician and, from the record database, the
/// engine's error number (0 where there is none).
struct Error {
    QString text;
    int number = 0;
};

/// A value, or the error that kept it from being made. True on success, like every result
/// of the core.
template <typename T>
class Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    /// The value, or fallback when there is none.
    T value_or(T fallback) const & { return ok() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    /// The error; empty text and number 0 when there is a value.
    Error error() const { return ok() ? Error{} : std::get<1>(m_state); }
    int errorNumber() const { return ok() ? 0 : std::get<1>(m_state).number; }

private:
    std::variant<T, Error> m_state;
};

/// Success, or the error that stopped the operation. Made empty it is a success.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }

    /// The error; empty text and number 0 on success.
    Error error() const { return m_error.value_or(Error{}); }
    int errorNumber() const { return m_error ? m_error->number : 0; }

private:
    std::optional<Error> m_error;
};

} // namespace tavrel
