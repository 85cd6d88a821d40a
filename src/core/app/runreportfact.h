#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace tavrel {

/// What an engine adds to its run's report file beside the run report itself: which run it
/// was and how it ended ("database", "outcome", the calculation memories...), in order.
struct RunReportFact {
    QString key;
    /// A text, a number, yes/no, or a list of numbers.
    QVariant value;
    /// For a list: each item goes on a CSV line of its own, named csvItem and its 1-based
    /// place ("M1"); empty: the list is one CSV line.
    QString csvItem;
};

using RunReportFacts = QList<RunReportFact>;

} // namespace tavrel
