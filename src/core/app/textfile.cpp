#include "core/app/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tavrel {

namespace {

QString &legacyCodePageSetting()
{
    static QString name = QStringLiteral("CP932");
    return name;
}

QString decodeLegacy(const QByteArray &bytes)
{
    QStringDecoder decoder(legacyCodePage().toLatin1().constData(),
                           QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes); // an unknown code page name must not lose the file
    return decoder.decode(bytes);
}

} // namespace

QString legacyCodePage()
{
    return legacyCodePageSetting();
}

void setLegacyCodePage(const QString &name)
{
    legacyCodePageSetting() = name.isEmpty() ? QStringLiteral("CP932") : name;
}

std::optional<QString> readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;

    // Stateless: a sequence cut short at the end of the file is an error, not pending input.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeLegacy(bytes);
}

std::optional<QStringList> readTextLines(const QString &path)
{
    const std::optional<QString> text = readTextFile(path);
    if (!text)
        return std::nullopt;

    QStringList lines;
    const QString &t = *text;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(t.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < t.size())
        lines.append(t.mid(start));
    return lines;
}

QString writeTextLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    QStringEncoder utf8(QStringConverter::Utf8);
    const QByteArray bytes = utf8.encode(text);

    // The old file is replaced only once the new one is completely on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

} // namespace tavrel
