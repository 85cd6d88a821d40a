#pragma once

#include "core/adjust/sequencestep.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel {

// A sequence as a CSV file: a header with the fourteen field names of the sequence table,
// then one line per step in rising No. Written in UTF-8, lines ending in CR LF; read as every
// text file is (UTF-8, else the legacy code page).

/// The header's fields: ButNo, ButtonTitle, No, Page, ..., Comment.
QStringList sequenceCsvHeader();

/// The CSV text of a sequence's steps.
QByteArray writeSequenceCsv(const QList<SequenceStep> &steps);

/// What a CSV file holds for one button: the steps (ButNo set to the button) and their
/// title, or the problems found, each naming its line and field (the first 20, then how many
/// more). Nothing is usable unless problems is empty.
struct SequenceCsvImport {
    QList<SequenceStep> steps;
    QString title;
    QStringList problems;
};

/// Reads and checks a whole CSV file for button butNo: the header, then every row against
/// what the sequence table holds and what the editor would let a step be (field sizes,
/// hexadecimal fields, the nine actions, numbers of 16 bits, unique No, jumps to steps of the
/// file, one title, no untouched step among several).
SequenceCsvImport readSequenceCsv(const QByteArray &data, int butNo);

} // namespace tavrel
