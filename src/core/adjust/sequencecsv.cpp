#include "core/adjust/sequencecsv.h"

#include "core/adjust/sequencedbschema.h"
#include "core/adjust/stepfieldtext.h"
#include "core/app/csvreader.h"
#include "core/app/reportformat.h"
#include "core/app/textfile.h"

#include <QHash>

#include <limits>

namespace tavrel {

namespace {

constexpr int FieldCount = 14;
constexpr qsizetype MostProblems = 20;
/// The largest number of a 16-bit field of the table: No, Wait, ..., and the button.
constexpr int HighestNumber = std::numeric_limits<qint16>::max();

/// A field as a problem quotes it: a damaged file may hold megabytes in one field.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + lineExcerpt(value) + QLatin1Char('"');
}

QStringList rowOf(const SequenceStep &s)
{
    return {QString::number(s.ButNo), s.ButtonTitle,          QString::number(s.No), s.Page,
            s.Addr,                   s.Data,                 s.Mask,                s.Action,
            QString::number(s.Wait),  QString::number(s.Ok),  QString::number(s.Ng),
            QString::number(s.Times), QString::number(s.Interval), s.Comment};
}

/// The checks of one row; each problem names the row's line and the field.
class RowReader {
public:
    RowReader(const CsvRecord &record, QStringList &problems)
        : m_record(record), m_problems(problems)
    {
    }

    QString text(int index)
    {
        const QString value = m_record.fields.at(index);
        const DbFieldDef field = sequencedb::fields().at(index); // a copy: fields() is a new list
        if (field.size > 0 && value.size() > field.size)
            problem(index, QStringLiteral("%1 is longer than %2 characters")
                               .arg(quoted(value), QString::number(field.size)));
        return value;
    }

    /// A whole number from low to 32767 (a 16-bit field of the table).
    int number(int index, int low)
    {
        const QString value = m_record.fields.at(index).trimmed();
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < low || n > HighestNumber) {
            problem(index, QStringLiteral("%1 is no whole number from %2 to %3")
                               .arg(quoted(value), QString::number(low),
                                    QString::number(HighestNumber)));
            return 0;
        }
        return n;
    }

    /// Hexadecimal digits, 1 to most of them, or one of the other texts allowed.
    void hex(int index, int most, const QStringList &others = {})
    {
        const QString value = m_record.fields.at(index);
        const int size = sequencedb::fields().at(index).size;
        // A text too long for its field has been named already.
        if ((size > 0 && value.size() > size) || others.contains(value, Qt::CaseInsensitive)
            || (isHexDigits(value) && value.size() <= most)) {
            return;
        }
        QString what = most == 1 ? QStringLiteral("one hexadecimal digit")
                                 : QStringLiteral("1 to %1 hexadecimal digits").arg(most);
        if (!others.isEmpty())
            what += QStringLiteral(" or ") + others.join(QStringLiteral(", "));
        problem(index, QStringLiteral("%1 is not %2").arg(quoted(value), what));
    }

    void problem(int index, const QString &text)
    {
        m_problems << QStringLiteral("line %1, %2: %3")
                          .arg(m_record.line)
                          .arg(sequencedb::fields().at(index).name, text);
    }

private:
    const CsvRecord &m_record;
    QStringList &m_problems;
};

enum Field { ButNo, ButtonTitle, No, Page, Addr, Data, Mask, Action, Wait, Ok, Ng, Times,
             Interval, Comment };

const QStringList &memoryNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int m = 1; m <= 9; ++m)
            n << QStringLiteral("M%1").arg(m);
        return n;
    }();
    return names;
}

SequenceStep readRow(const CsvRecord &record, int butNo, QStringList &problems)
{
    RowReader row(record, problems);
    SequenceStep s;
    row.number(ButNo, 1); // the file's own button: the rows go to butNo whatever it was
    s.ButNo = butNo;
    s.ButtonTitle = row.text(ButtonTitle);
    s.No = row.number(No, 1);
    s.Page = row.text(Page);
    s.Addr = row.text(Addr);
    s.Data = row.text(Data);
    s.Mask = row.text(Mask);
    s.Action = row.text(Action);
    s.Wait = row.number(Wait, 0);
    s.Ok = row.number(Ok, 0);
    s.Ng = row.number(Ng, 0);
    s.Times = row.number(Times, 0);
    s.Interval = row.number(Interval, 0);
    s.Comment = row.text(Comment);
    if (!sequenceActionNames().contains(s.Action)) {
        row.problem(Action, QStringLiteral("%1 is none of %2")
                                .arg(quoted(s.Action),
                                     sequenceActionNames().join(QStringLiteral(", "))));
    }
    row.hex(Page, 1);
    row.hex(Addr, 2, memoryNames() + QStringList{QStringLiteral("--")});
    row.hex(Data, 2, {QStringLiteral("--")});
    // A Calcu keeps the left side of its expression in Mask.
    if (s.Action != QLatin1String("Calcu"))
        row.hex(Mask, 4);
    return s;
}

} // namespace

QStringList sequenceCsvHeader()
{
    QStringList names;
    for (const DbFieldDef &field : sequencedb::fields())
        names << field.name;
    return names;
}

QByteArray writeSequenceCsv(const QList<SequenceStep> &steps)
{
    QString text = csvLine(sequenceCsvHeader());
    for (const SequenceStep &s : steps)
        text += csvLine(rowOf(s));
    return text.toUtf8();
}

SequenceCsvImport readSequenceCsv(const QByteArray &data, int butNo)
{
    SequenceCsvImport out;
    // The rows are written back with the button: one the table cannot hold would make a
    // file that reads back refused.
    if (butNo < 1 || butNo > HighestNumber) {
        out.problems << QStringLiteral("button %1: a button is numbered from 1 to %2")
                            .arg(butNo).arg(HighestNumber);
        return out;
    }
    // As every text file: UTF-8 (a byte order mark some spreadsheets write taken off), else
    // the legacy code page a spreadsheet on a Japanese system saves in.
    // A byte that decodes in neither would be stored as a stand-in character.
    if (const std::optional<int> line = firstUndecodableLine(data)) {
        out.problems << QStringLiteral("line %1: a byte that is neither UTF-8 nor %2; save the "
                                       "file as UTF-8")
                            .arg(*line)
                            .arg(legacyCodePage());
        return out;
    }
    const QString text = decodeText(data);
    const Result<QList<CsvRecord>> records = readCsv(text);
    if (!records) {
        out.problems << records.error().text;
        return out;
    }
    if (records->isEmpty() || records->first().fields != sequenceCsvHeader()) {
        out.problems << QStringLiteral("line 1: the header must be %1")
                            .arg(sequenceCsvHeader().join(QLatin1Char(',')));
        return out;
    }
    QHash<int, int> lineOfNo;
    QList<int> lines;
    for (qsizetype r = 1; r < records->size(); ++r) {
        const CsvRecord &record = records->at(r);
        if (record.fields.size() != FieldCount) {
            out.problems << QStringLiteral("line %1: %2 fields, not %3")
                                .arg(record.line).arg(record.fields.size()).arg(FieldCount);
            continue;
        }
        SequenceStep s = readRow(record, butNo, out.problems);
        RowReader row(record, out.problems);
        if (out.steps.isEmpty())
            out.title = s.ButtonTitle;
        else if (s.ButtonTitle != out.title)
            row.problem(ButtonTitle, QStringLiteral("%1 differs from the first row's %2")
                                         .arg(quoted(s.ButtonTitle), quoted(out.title)));
        if (s.No > 0 && lineOfNo.contains(s.No))
            row.problem(No, QStringLiteral("%1 is also on line %2").arg(s.No)
                                .arg(lineOfNo.value(s.No)));
        else if (s.No > 0)
            lineOfNo.insert(s.No, record.line);
        out.steps << s;
        lines << record.line;
    }
    if (out.steps.isEmpty() && out.problems.isEmpty())
        out.problems << QStringLiteral("the file holds no step");
    for (qsizetype i = 0; i < out.steps.size(); ++i) {
        const SequenceStep &s = out.steps.at(i);
        const auto target = [&](int value, const char *name) {
            if (value != 0 && !lineOfNo.contains(value))
                out.problems << QStringLiteral("line %1, %2: there is no step No %3")
                                    .arg(lines.at(i)).arg(QLatin1String(name)).arg(value);
        };
        target(s.Ok, "Ok");
        target(s.Ng, "Ng");
        if (out.steps.size() > 1 && s.isUntouched())
            out.problems << QStringLiteral("line %1: an untouched step (every field at its "
                                           "default), which a sequence of several steps may "
                                           "not hold").arg(lines.at(i));
    }
    if (!out.problems.isEmpty())
        out.steps.clear();
    // A file that is no sequence at all has a problem on every line: the first ones tell
    // what is wrong, a count the rest.
    if (out.problems.size() > MostProblems) {
        const qsizetype more = out.problems.size() - MostProblems;
        out.problems.resize(MostProblems);
        out.problems << QStringLiteral("%1 more problems").arg(more);
    }
    return out;
}

} // namespace tavrel
