#pragma once

// Files for the targets whose parsers read from a path: the input goes into a file of a
// scratch folder made once (in memory under /dev/shm where there is one).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tavrel::fuzz {

/// The scratch folder of this process; removed when the process ends normally.
inline const QString &scratchFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                        : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/tavrel-fuzz-XXXXXX"));
    }();
    static const QString path = folder->path();
    return path;
}

/// A path in the scratch folder.
inline QString scratchPath(const QString &name)
{
    return scratchFolder() + QLatin1Char('/') + name;
}

/// Puts the bytes into the scratch file name, replacing what it held; returns its path.
inline QString writeScratch(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchPath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

/// What a file holds; empty when it cannot be read.
inline QByteArray readScratch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tavrel::fuzz
