// Feeds any bytes to the sequence CSV import: the first byte picks the button the rows are
// imported for (extremes included), the rest is the file. Rows are taken all or none; every
// refusal names its line (and field) and quotes little; what is taken is written again, read
// back to the same rows, and written once more to the same bytes.

#include "fuzzcheck.h"

#include "core/adjust/sequencecsv.h"

#include <QRegularExpression>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

/// A problem quotes at most a short piece of the row; the longest fixed text names the
/// nine actions.
constexpr qsizetype ProblemLimit = 250;

int buttonFrom(std::uint8_t byte)
{
    static const std::array<int, 8> extremes = {0, -1, 32767, 32768, 65536, INT_MAX, INT_MIN,
                                               1188};
    return byte < 248 ? byte : extremes[byte - 248];
}

bool namesItsPlace(const QString &problem)
{
    static const QRegularExpression place(QStringLiteral(
        "^(line [1-9][0-9]*(, (ButNo|ButtonTitle|No|Page|Addr|Data|Mask|Action|Wait|Ok|Ng|"
        "Times|Interval|Comment))?: |the file holds no step$|button |"
        "[1-9][0-9]* more problems$)"));
    return place.match(problem).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int butNo = buttonFrom(data[0]);
    const QByteArray csv(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    const SequenceCsvImport read = readSequenceCsv(csv, butNo);
    require(read.problems.isEmpty() != read.steps.isEmpty(), "rows taken with problems, or "
                                                             "nothing taken without one");
    require(read.problems.size() <= 21, "more problems than the first ones and a count");
    for (const QString &problem : read.problems) {
        require(namesItsPlace(problem), "a problem that names no line");
        require(problem.size() <= ProblemLimit, "a problem quotes more than a short piece");
    }
    if (read.steps.isEmpty())
        return 0;

    for (const SequenceStep &step : read.steps) {
        require(step.ButNo == butNo, "a row kept another button");
        require(step.ButtonTitle == read.title, "rows of several titles");
    }
    const QByteArray written = writeSequenceCsv(read.steps);
    const SequenceCsvImport again = readSequenceCsv(written, butNo);
    require(again.problems.isEmpty(), "rows written from a taken file are refused");
    require(again.title == read.title, "the title changes on the way round");
    require(writeSequenceCsv(again.steps) == written, "the rows change on the way round");
    return 0;
}
