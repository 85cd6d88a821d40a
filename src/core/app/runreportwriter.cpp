/*
 * Turns a run report and the engine's facts into JSON or CSV bytes, and write picks one by the
 * path's suffix through writeReportFile. Both formats give the facts before the run's verdict,
 * stop flag, failures and clean-up, then the steps. Verdicts are written with verdictText and
 * times with reportTimeText.
 */
#include "core/app/runreportwriter.h"

#include "core/app/reportformat.h"
#include "core/app/runreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrel {

namespace {
QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

/// A duration that was not measured is null, never a number that looks measured.
QJsonValue durationJson(qint64 ms)
{
    return ms < 0 ? QJsonValue() : QJsonValue(ms);
}

QString csvText(const QVariant &value)
{
    // A bool reads "yes" or "no" in CSV, not "true" or "false".
    if (value.typeId() == QMetaType::Bool)
        return yesNo(value.toBool());
    // A list becomes one field joined by commas, which csvLine then quotes: [3, 5] gives "3,5" in
    // quotes.
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items << item.toString();
        return items.join(u',');
    }
    return value.toString();
}

QString factLines(const RunReportFact &fact)
{
    // A fact is split into numbered lines only when it has a csvItem and its value is a list.
    // csvItem "M" with [10, 20] gives the lines "M1,10" and "M2,20".
    if (fact.csvItem.isEmpty() || fact.value.typeId() != QMetaType::QVariantList)
        return csvLine({fact.key, csvText(fact.value)});
    QString text;
    const QVariantList items = fact.value.toList();
    for (qsizetype i = 0; i < items.size(); ++i)
        text += csvLine({fact.csvItem + QString::number(i + 1), csvText(items.at(i))});
    return text;
}
} // namespace

QByteArray RunReportWriter::json(const RunReport &report, const RunReportFacts &facts)
{
    QJsonArray steps;
    for (const RunStep &s : report.steps()) {
        steps.append(QJsonObject{{QStringLiteral("number"), s.number},
                                 {QStringLiteral("no"), s.No},
                                 {QStringLiteral("action"), s.action},
                                 {QStringLiteral("attempts"), s.attempts},
                                 {QStringLiteral("verdict"), verdictText(s.verdict)},
                                 {QStringLiteral("value"), s.value},
                                 {QStringLiteral("limits"), s.limits},
                                 {QStringLiteral("written"), s.written},
                                 {QStringLiteral("unitError"), s.unitError},
                                 {QStringLiteral("next"), s.next},
                                 {QStringLiteral("time"), reportTimeText(s.time)},
                                 {QStringLiteral("kind"), s.kind},
                                 {QStringLiteral("address"), s.address},
                                 {QStringLiteral("durationMs"), durationJson(s.durationMs)},
                                 {QStringLiteral("superseded"), s.superseded}});
    }
    QJsonObject root;
    // Facts go in first, so a fact keyed "verdict", "stopped", "failures", "cleanup" or "steps" is
    // replaced by the run's own value below.
    for (const RunReportFact &fact : facts)
        root.insert(fact.key, QJsonValue::fromVariant(fact.value));
    root.insert(QStringLiteral("verdict"), verdictText(report.verdict()));
    root.insert(QStringLiteral("stopped"), report.stopped());
    root.insert(QStringLiteral("failures"), QJsonArray::fromStringList(report.failures()));
    root.insert(QStringLiteral("cleanup"),
                QJsonObject{{QStringLiteral("ran"), report.cleanedUp()},
                            {QStringLiteral("unsafe"), report.unsafe()},
                            {QStringLiteral("lines"),
                             QJsonArray::fromStringList(report.cleanup())}});
    root.insert(QStringLiteral("steps"), steps);
    // QJsonObject keeps its keys sorted, so the output lists keys alphabetically, not in the order
    // they were inserted.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray RunReportWriter::csv(const RunReport &report, const RunReportFacts &facts)
{
    QString text;
    for (const RunReportFact &fact : facts)
        text += factLines(fact);
    text += csvLine({QStringLiteral("verdict"), verdictText(report.verdict())});
    text += csvLine({QStringLiteral("stopped"), yesNo(report.stopped())});
    text += csvLine({QStringLiteral("cleanup"), yesNo(report.cleanedUp())});
    text += csvLine({QStringLiteral("unsafe"), yesNo(report.unsafe())});
    for (const QString &failure : report.failures())
        text += csvLine({QStringLiteral("failure"), failure});
    // The empty line separates the key,value part from the step table.
    text += QStringLiteral("\r\n");
    // The column order of this header must match the order of the fields in each step line below.
    text += QStringLiteral("number,no,action,attempts,verdict,value,limits,written,unitError,"
                           "next,time,kind,address,durationMs,superseded\r\n");
    for (const RunStep &s : report.steps()) {
        // An unmeasured duration is an empty field, as it is null in the JSON.
        text += csvLine({QString::number(s.number), QString::number(s.No), s.action,
                         QString::number(s.attempts), verdictText(s.verdict), s.value,
                         s.limits, s.written, s.unitError, QString::number(s.next),
                         reportTimeText(s.time), s.kind, s.address,
                         s.durationMs < 0 ? QString() : QString::number(s.durationMs),
                         yesNo(s.superseded)});
    }
    return text.toUtf8();
}

Result<void> RunReportWriter::write(const RunReport &report, const QString &path,
                                    const RunReportFacts &facts)
{
    // The lambdas take report and facts by reference. Only the one writeReportFile chooses is
    // called, before it returns.
    return writeReportFile(
        path, [&] { return json(report, facts); }, [&] { return csv(report, facts); });
}

} // namespace tavrel
