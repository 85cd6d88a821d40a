#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavrel::test {

/// A fresh Tavrel home in a temporary folder, removed with it.
class TempHome {
public:
    TempHome() = default;
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    /// The home folder, without a trailing '/'.
    QString path() const { return m_dir.path(); }
    /// path() + "/" + relative.
    QString file(const QString &relative) const;
    /// Writes a file below the home (folders made as needed), text as given (no conversion).
    void write(const QString &relative, const QByteArray &content) const;
    /// Reads a file below the home; empty when missing.
    QByteArray read(const QString &relative) const;
    /// Makes a folder below the home.
    void mkdir(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

} // namespace tavrel::test
