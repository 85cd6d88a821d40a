/*
 * Parses CSV text in one pass with a small state machine. The quoted, closed and started flags
 * decide how each character is taken, and endField and endRecord move finished fields and records
 * out. A record holding nothing, as on a blank line, is dropped. The first malformed quote ends
 * parsing with an error naming its line.
 */
#include "core/app/csvreader.h"

namespace tavrel {

Result<QList<CsvRecord>> readCsv(const QString &text)
{
    QList<CsvRecord> records;
    CsvRecord record;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool closed = false;     // a quoted field has ended; only a comma or a line end may follow
    bool started = false;    // the record holds something
    int line = 1;
    int quoteLine = 0;
    const auto endField = [&] {
        record.fields << field;
        field.clear();
        closed = false;
    };
    const auto endRecord = [&] {
        if (started) {
            endField();
            records << record;
        }
        record = CsvRecord{};
        field.clear();
        started = false;
        closed = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes adds one quote character and skips its twin, so
                // "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    closed = true;
                }
                continue;
            }
            if (c == u'\n')
                ++line;
            field += c;
            continue;
        }
        // The CR of a CR LF pair is skipped, so the LF alone ends the record and counts one line.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        if (c == u'\n' || c == u'\r') {
            endRecord();
            ++line;
            continue;
        }
        // A record's line is that of its first character, so a record with a quoted line break
        // still reports the line it began on.
        if (!started) {
            record.line = line;
            started = true;
        }
        if (c == u',') {
            endField();
            continue;
        }
        if (closed)
            return Error{QStringLiteral("line %1: text after a closing quote").arg(line)};
        if (c == u'"') {
            if (!field.isEmpty())
                return Error{QStringLiteral("line %1: a quote inside a field that does not "
                                            "begin with one").arg(line)};
            quoted = true;
            quoteLine = line;
            continue;
        }
        field += c;
    }
    if (quoted)
        return Error{QStringLiteral("line %1: a quote is not closed").arg(quoteLine)};
    endRecord();
    return records;
}

} // namespace tavrel
