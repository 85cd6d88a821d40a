#pragma once

#include <QByteArray>
#include <QDateTime>
#include "core/app/result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavrel {

/// A time of a run report: ISO 8601 with milliseconds, empty when not set.
QString reportTimeText(const QDateTime &time);

/// One CSV line of fields, ending in CR LF; a field with a comma, quote or line break is
/// quoted, its quotes doubled.
QString csvLine(const QStringList &fields);

/// Writes a report to path whole or not at all: the JSON of makeJson for a path ending in
/// .json (any case), else the CSV of makeCsv.
Result<void> writeReportFile(const QString &path, const std::function<QByteArray()> &makeJson,
                        const std::function<QByteArray()> &makeCsv);

} // namespace tavrel
