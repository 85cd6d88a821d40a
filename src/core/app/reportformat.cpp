/*
 * Formats the parts that run report writers share: times, CSV lines, and the choice of JSON or CSV
 * by the file's suffix.
 */
#include "core/app/reportformat.h"

#include "core/app/textfile.h"

namespace tavrel {

namespace {
// A field is quoted only when it holds a comma, a quote, CR or LF. a"b becomes "a""b".
QString csvField(QString text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
} // namespace

QString reportTimeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString();
}

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csvField(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

Result<void> writeReportFile(const QString &path, const std::function<QByteArray()> &makeJson,
                             const std::function<QByteArray()> &makeCsv)
{
    // Only one of the two builders is called, chosen by the suffix.
    return writeFileBytes(path, path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
                                    ? makeJson()
                                    : makeCsv());
}

} // namespace tavrel
