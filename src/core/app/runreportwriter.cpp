#include "core/app/runreportwriter.h"

#include "core/app/reportformat.h"
#include "core/app/runreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrel {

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
                                 {QStringLiteral("time"), reportTimeText(s.time)}});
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
        text += csvLine({QString::number(s.number), s.action, QString::number(s.attempts),
                         verdictText(s.verdict), s.value, s.limits, reportTimeText(s.time)});
    }
    return text.toUtf8();
}

Result<void> RunReportWriter::write(const RunReport &report, const QString &path)
{
    return writeReportFile(
        path, [&] { return json(report); }, [&] { return csv(report); });
}

} // namespace tavrel
