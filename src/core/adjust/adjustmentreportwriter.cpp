/*
 * Serialises an AdjustmentResult with its AdjustmentReportSource as indented JSON or as CSV, both
 * built from the same result fields. write hands both builders to writeReportFile, which writes
 * the file. Step records appear in the order result.steps holds them, and memories in index order.
 */
#include "core/adjust/adjustmentreportwriter.h"

#include "core/adjust/adjustmentresult.h"
#include "core/app/reportformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrel {

namespace {
// The CSV's cleanup and unsafe flags, as "yes" or "no".
QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}
} // namespace

QByteArray AdjustmentReportWriter::json(const AdjustmentResult &result,
                                        const AdjustmentReportSource &source)
{
    QJsonArray steps;
    for (const AdjustmentStepRecord &s : result.steps) {
        // One object per step record; the verdict and start time go through verdictText and
        // reportTimeText, as in the CSV, so both formats spell them alike.
        steps.append(QJsonObject{{QStringLiteral("no"), s.No},
                                 {QStringLiteral("action"), s.action},
                                 {QStringLiteral("attempts"), s.attempts},
                                 {QStringLiteral("verdict"), verdictText(s.verdict)},
                                 {QStringLiteral("value"), s.value},
                                 {QStringLiteral("limits"), s.limits},
                                 {QStringLiteral("written"), s.written},
                                 {QStringLiteral("unitError"), s.unitError},
                                 {QStringLiteral("next"), s.next},
                                 {QStringLiteral("time"), reportTimeText(s.time)}});
    }
    QJsonArray memories;
    for (const std::int32_t m : result.memories)
        memories.append(m);
    // The clean-up block groups whether clean-up ran, whether it left the camcorder unsafe, and
    // its lines.
    const QJsonObject cleanup{{QStringLiteral("ran"), result.cleanedUp},
                              {QStringLiteral("unsafe"), result.unsafe},
                              {QStringLiteral("lines"),
                               QJsonArray::fromStringList(result.cleanup)}};
    // The top-level verdict comes from the run report, while outcome comes from how the run ended.
    const QJsonObject root{
        {QStringLiteral("database"), source.database},
        {QStringLiteral("button"), source.button},
        {QStringLiteral("title"), source.title},
        {QStringLiteral("outcome"), adjustmentEndText(result.end)},
        {QStringLiteral("verdict"), verdictText(result.report.verdict())},
        {QStringLiteral("ngText"), result.ngText},
        {QStringLiteral("ngTitle"), result.ngTitle},
        {QStringLiteral("reason"), result.reason},
        {QStringLiteral("failures"), QJsonArray::fromStringList(result.report.failures())},
        {QStringLiteral("cleanup"), cleanup},
        {QStringLiteral("memories"), memories},
        {QStringLiteral("steps"), steps}};
    // QJsonObject keeps its keys sorted, so the file's keys come out in alphabetical order, not in
    // the order listed here.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray AdjustmentReportWriter::csv(const AdjustmentResult &result,
                                       const AdjustmentReportSource &source)
{
    // The run's key,value lines come first, one csvLine each.
    QString text;
    text += csvLine({QStringLiteral("database"), source.database});
    text += csvLine({QStringLiteral("button"), QString::number(source.button)});
    text += csvLine({QStringLiteral("title"), source.title});
    text += csvLine({QStringLiteral("outcome"), adjustmentEndText(result.end)});
    text += csvLine({QStringLiteral("verdict"), verdictText(result.report.verdict())});
    text += csvLine({QStringLiteral("reason"), result.reason});
    text += csvLine({QStringLiteral("cleanup"), yesNo(result.cleanedUp)});
    text += csvLine({QStringLiteral("unsafe"), yesNo(result.unsafe)});
    // Memory names count from 1: index 0 is written as M1, index 8 as M9.
    for (std::size_t i = 0; i < result.memories.size(); ++i) {
        text += csvLine({QStringLiteral("M%1").arg(i + 1),
                         QString::number(result.memories[i])});
    }
    // An empty line separates the run's lines from the step table.
    text += QStringLiteral("\r\n");
    // The header's ten columns must stay in the order of the fields that each step line below
    // passes to csvLine.
    text += QStringLiteral("no,action,attempts,verdict,value,limits,written,unitError,next,"
                           "time\r\n");
    for (const AdjustmentStepRecord &s : result.steps) {
        text += csvLine({QString::number(s.No), s.action, QString::number(s.attempts),
                         verdictText(s.verdict), s.value, s.limits, s.written, s.unitError,
                         QString::number(s.next), reportTimeText(s.time)});
    }
    // Encoded as UTF-8.
    return text.toUtf8();
}

Result<void> AdjustmentReportWriter::write(const AdjustmentResult &result,
                                           const AdjustmentReportSource &source,
                                           const QString &path)
{
    // The lambdas capture by reference, and each builds its format only when it is called, so a
    // format that is never asked for is never built.
    return writeReportFile(
        path, [&] { return json(result, source); }, [&] { return csv(result, source); });
}

} // namespace tavrel
