/*
 * Checks a sequence of steps and returns remarks tied to step numbers; sequenceCheckText turns
 * each remark into a line such as "No 4: ...". Checker sorts a copy of the steps by No, and run()
 * walks them once in that order. Before each step's checks it sets m_step, because add() reads the
 * No from it. A Calcu expression is tried through evaluateCalcu with made-up memories and D bytes,
 * so no camcorder is touched.
 */
#include "core/adjust/sequencecheck.h"

#include "core/adjust/calcu.h"
#include "core/adjust/expressiontext.h"
#include "core/adjust/stepfieldtext.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace tavrel {

namespace {

/// The Calcu chain tried with two unlike sets of operands: a fault that shows in both comes
/// from the expression itself, not from the values a run happens to meet (a division by a
/// memory that is 0 only at times).
struct CalcuTrial {
    CalcuOutcome first;
    CalcuOutcome second;
};

// The low memories are 1..9 with D as 10, and the high ones are 11, 13, ..., 27 with D as 37. No
// value is 0 in either set, and the two sets differ, so equal results are taken to mean a
// constant.
CalcuTrial tryCalcu(const QString &expression)
{
    CalcMemory low{};
    CalcMemory high{};
    for (int i = 0; i < 9; ++i) {
        low[std::size_t(i)] = i + 1;
        high[std::size_t(i)] = 2 * i + 11;
    }
    return {evaluateCalcu(expression, low, [] { return 10; }),
            evaluateCalcu(expression, high, [] { return 37; })};
}

QString refusalText(const CalcuOutcome &outcome)
{
    // Messages can carry trailing spaces, as in "Not understand. ", hence the trim. The silent
    // OutOfRange gets its own words, and any other silent fault gets the fallback.
    if (!outcome.messages.isEmpty())
        return outcome.messages.constFirst().text.trimmed();
    if (outcome.error == ExpressionError::OutOfRange)
        return QStringLiteral("the value does not fit in 32 bits");
    return QStringLiteral("the expression has no value");
}

class Checker {
public:
    explicit Checker(QList<SequenceStep> steps) : m_steps(std::move(steps))
    {
        // A stable sort keeps steps that share a No in their given order, so the duplicate remark
        // falls on the later ones.
        std::stable_sort(m_steps.begin(), m_steps.end(),
                         [](const SequenceStep &a, const SequenceStep &b) {
                             return a.No < b.No;
                         });
        for (const SequenceStep &s : std::as_const(m_steps))
            m_numbers.insert(s.No);
    }

    QList<SequenceCheckLine> run()
    {
        QSet<int> seen;
        for (const SequenceStep &s : std::as_const(m_steps)) {
            m_step = &s;
            if (s.No < 1)
                add(QStringLiteral("%1 is no step number: steps are numbered from 1.")
                        .arg(s.No));
            else if (seen.contains(s.No))
                add(QStringLiteral("More than one step has this No: a jump lands on the "
                                   "first."));
            seen.insert(s.No);
            if (m_steps.size() > 1 && s.isUntouched())
                add(QStringLiteral("The step is untouched (every field at its default): "
                                   "saving refuses the sequence."));
            checkTarget(s.Ok, QStringLiteral("OK"));
            checkTarget(s.Ng, QStringLiteral("NG"));
            checkAction(s);
        }
        return m_lines;
    }

private:
    void add(const QString &text) { m_lines.append({m_step->No, text}); }

    void checkTarget(int target, const QString &which)
    {
        // A target of 0 is never reported; any other target must be the No of some step.
        if (target == 0 || m_numbers.contains(target))
            return;
        // m_steps is sorted, so its last No is the largest. A negative target gets the second
        // message.
        const int last = m_steps.isEmpty() ? 0 : m_steps.constLast().No;
        if (target > last)
            add(QStringLiteral("The %1 jump goes to No %2, past the last step (%3).")
                    .arg(which).arg(target).arg(last));
        else
            add(QStringLiteral("The %1 jump goes to No %2, which no step has.")
                    .arg(which).arg(target));
    }

    void checkHex(const QString &name, const QString &value)
    {
        if (!isHexDigits(value))
            add(QStringLiteral("%1 \"%2\" is not hexadecimal: the run counts every other "
                               "character as 0.")
                    .arg(name, value));
    }

    void checkAction(const SequenceStep &s)
    {
        const QString &a = s.Action;
        if (!sequenceActionNames().contains(a)) {
            add(a.isEmpty() ? QStringLiteral("The step has no action: the run judges it NG.")
                            : QStringLiteral("The action \"%1\" is unknown: the run judges "
                                             "the step NG.")
                                  .arg(a));
            return;
        }
        // InputKey and Jump get no field checks. Only a Jump whose OK target is its own No is
        // reported.
        if (a == QLatin1String("InputKey") || a == QLatin1String("Jump")) {
            if (a == QLatin1String("Jump") && s.Ok == s.No)
                add(QStringLiteral("The step jumps to itself: the run stays here until "
                                   "Stop."));
            return;
        }
        checkHex(QStringLiteral("Page"), s.Page);
        if (a == QLatin1String("Calcu"))
            return checkCalcu(s);
        if (a == QLatin1String("2ByteChk"))
            return checkTwoByte(s);
        // A Check whose Addr names a memory (memoryIndex above 0) is judged on that memory instead
        // of as a hexadecimal address.
        if (a == QLatin1String("Check") && memoryIndex(s.Addr) > 0)
            checkMemoryIsSet(memoryIndex(s.Addr));
        else
            checkHex(QStringLiteral("Addr"), s.Addr);
        checkHex(QStringLiteral("Data"), s.Data);
        if (a == QLatin1String("Check") || a == QLatin1String("WriteBit")
            || a == QLatin1String("CheckBit")) {
            checkHex(QStringLiteral("Mask"), s.Mask);
        }
        // Only the low byte of the mask counts: Mask "100" is 0x100, whose low byte is 0, so it
        // names no bit.
        if ((a == QLatin1String("WriteBit") || a == QLatin1String("CheckBit"))
            && isHexDigits(s.Mask) && (hexTextValue(s.Mask) & 0xFF) == 0) {
            add(a == QLatin1String("CheckBit")
                    ? QStringLiteral("Mask %1 names no bit: the run judges the step NG.")
                          .arg(s.Mask)
                    : QStringLiteral("Mask %1 names no bit: the step changes nothing.")
                          .arg(s.Mask));
        }
    }

    void checkTwoByte(const SequenceStep &s)
    {
        const bool noLow = isNoByteMark(s.Addr);
        const bool noHigh = isNoByteMark(s.Data);
        // A field that isNoByteMark accepts skips its hex check. Only both fields marked together
        // are reported.
        if (noLow && noHigh) {
            add(QStringLiteral("Addr and Data are both \"--\": the step names no byte to "
                               "judge."));
            return;
        }
        if (!noLow)
            checkHex(QStringLiteral("Addr"), s.Addr);
        if (!noHigh)
            checkHex(QStringLiteral("Data"), s.Data);
        checkHex(QStringLiteral("Mask"), s.Mask);
    }

    void checkMemoryIsSet(int memory)
    {
        for (const SequenceStep &earlier : std::as_const(m_steps)) {
            // Only steps placed before this one in No order are searched, not the path that jumps
            // take at run time. The pointer comparison holds because m_steps does not change
            // during run().
            if (&earlier == m_step)
                break;
            if (earlier.Action != QLatin1String("Calcu"))
                continue;
            const QString &e = earlier.Comment;
            const qsizetype equals = e.indexOf(QLatin1Char('='));
            if (equals >= 0 && leftSideTarget(e.left(equals)) == memory)
                return;
        }
        add(QStringLiteral("The step checks M%1, which no earlier Calcu sets: it is 0.")
                .arg(memory));
    }

    void checkCalcu(const SequenceStep &s)
    {
        const CalcuTrial trial = tryCalcu(s.Comment);
        // Only a fault in both trials is reported. One that depends on the values passes:
        // "10/(M1-1)" fails only in the low trial.
        if (!trial.first.ok && !trial.second.ok) {
            add(QStringLiteral("The run refuses the expression \"%1\": %2")
                    .arg(s.Comment, refusalText(trial.first)));
            return;
        }
        // The same value from unlike operands: the expression is a constant.
        const bool constant = trial.first.ok && trial.second.ok
                              && trial.first.value == trial.second.value;
        if (constant && (trial.first.value < 0 || trial.first.value > 254))
            add(QStringLiteral("The expression always gives %1, outside 0..254: the run "
                               "judges the step NG.")
                    .arg(trial.first.value));
        // Memory 0 is a left side D, which writes to the camcorder, so only then is Addr checked.
        // It is read from the first trial, so when only that trial failed, Addr goes unchecked.
        if (trial.first.ok && trial.first.memory == 0)
            checkHex(QStringLiteral("Addr"), s.Addr);
    }

    QList<SequenceStep> m_steps;
    // Every No in the sequence, used by the jump target checks.
    QSet<int> m_numbers;
    // The step being checked. It points into m_steps and must be set before add() is called.
    const SequenceStep *m_step = nullptr;
    QList<SequenceCheckLine> m_lines;
};

} // namespace

QList<SequenceCheckLine> checkSequence(const QList<SequenceStep> &steps)
{
    // Checker sorts its own copy, so the caller's list keeps its order.
    return Checker(steps).run();
}

QString sequenceCheckText(const SequenceCheckLine &line)
{
    return QStringLiteral("No %1: %2").arg(line.No).arg(line.text);
}

} // namespace tavrel
