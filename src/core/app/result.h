#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tavrel {

/// What kind of thing went wrong. A caller branches on the kind, never on the text; the
/// text says it to the technician.
enum class ErrorKind {
    Failed,         ///< an operation failed; the text says why
    FileMissing,    ///< a file to be read does not exist
    FileIsFolder,   ///< a file to be read is a folder
    FileUnreadable, ///< a file cannot be read: permissions, a pipe or device, a read error
    FileTooLarge,   ///< a file holds more than its reader takes
    Database,       ///< the record database engine refused; engineCode holds its number
    Unit,           ///< an interface unit call failed; engineCode holds its result
    Link,           ///< the link to the camcorder is not there; engineCode holds the reason
    Refused,        ///< what was given was refused (a value, a line of a file, a name)
    Stopped,        ///< the operator stopped it
    Cancelled,      ///< the operator cancelled a question or a file dialog
};

/// Why an operation failed: a text for the technician, the kind of failure, and the number
/// the record database engine or the interface unit gave (0 where there is none).
struct Error {
    QString text;
    ErrorKind kind = ErrorKind::Failed;
    int engineCode = 0;

    bool is(ErrorKind k) const { return kind == k; }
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

    /// The error; empty text and code 0 when there is a value.
    Error error() const { return ok() ? Error{} : std::get<1>(m_state); }
    /// The engine's number of the error; 0 when there is a value or no number.
    int engineCode() const { return ok() ? 0 : std::get<1>(m_state).engineCode; }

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

    /// The error; empty text and code 0 on success.
    Error error() const { return m_error.value_or(Error{}); }
    /// The engine's number of the error; 0 on success or when there is no number.
    int engineCode() const { return m_error ? m_error->engineCode : 0; }

private:
    std::optional<Error> m_error;
};

} // namespace tavrel
