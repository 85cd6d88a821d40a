/*
 * Maps paths relative to the temporary home onto real files and does plain byte I/O there;
 * failures stay silent, so an unopenable file is not written and reads back empty.
 */
#include "support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel::test {

QString TempHome::file(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

void TempHome::write(const QString &relative, const QByteArray &content) const
{
    const QString p = file(relative);
    // Makes the parent folders first so the file can be created deep below the home.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray TempHome::read(const QString &relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempHome::mkdir(const QString &relative) const
{
    QDir().mkpath(file(relative));
}

} // namespace tavrel::test
