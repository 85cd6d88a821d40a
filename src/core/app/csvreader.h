#pragma once

#include "core/app/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel {

/// One record of a CSV text and the line it starts on (1-based).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

/// The records of a CSV text as csvLine() writes them: fields separated by commas, a field in
/// double quotes may hold commas, line breaks and doubled quotes; lines end in LF or CR LF.
/// Blank lines are skipped. A quote left open, or text after a closing quote, is an error
/// naming its line.
Result<QList<CsvRecord>> readCsv(const QString &text);

} // namespace tavrel
