#include "core/app/runreportwriter.h"

#include "core/app/runreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tavrel {

namespace {
QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString();
}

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

QByteArray RunReportWriter::json(const RunReport &report)
{
    QJsonArray steps;
    for (const RunStep &s : report.steps()) {
        steps.append(QJsonObject{{QStringLiteral("number"), s.number},
                                 {QStringLiteral("action"), s.action},
                                 {QStringLiteral("attempts"), s.attempts},
                                 {QStringLiteral("verdict"), verdictText(s.verdict)},
                                 {QStringLiteral("value"), s.value},
                                 {QStringLiteral("limits"), s.limits},
                                 {QStringLiteral("time"), timeText(s.time)}});
    }
    const QJsonObject root{{QStringLiteral("verdict"), verdictText(report.verdict())},
                           {QStringLiteral("stopped"), report.stopped()},
                           {QStringLiteral("failures"),
                            QJsonArray::fromStringList(report.failures())},
                           {QStringLiteral("steps"), steps}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray RunReportWriter::csv(const RunReport &report)
{
    QString text = QStringLiteral("number,action,attempts,verdict,value,limits,time\r\n");
    for (const RunStep &s : report.steps()) {
        text += QStringList{QString::number(s.number), csvField(s.action),
                            QString::number(s.attempts), verdictText(s.verdict),
                            csvField(s.value), csvField(s.limits), timeText(s.time)}
                    .join(QLatin1Char(','))
                + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QString RunReportWriter::write(const RunReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes =
        path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? json(report) : csv(report);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace tavrel
