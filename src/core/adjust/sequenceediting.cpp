/*
 * Holds the rules for the step editor's input boxes and for inserting and deleting steps. The box
 * functions decide which text a box accepts, how it is uppercased or padded when the user leaves
 * it, and where Enter moves next. actionLayout supplies each action's box labels and Mask length.
 * insertStep and deleteStep renumber No, shift the Ok and Ng jump targets through
 * targetAfterInsertion and targetAfterDeletion, and return the list sorted by No.
 */
#include "core/adjust/sequenceediting.h"

#include "core/adjust/stepfieldtext.h"

#include <algorithm>

namespace tavrel {

namespace {

// Hex boxes take hexadecimal text or marks, Number boxes take decimal digits, Text takes anything,
// and Shown covers No, which is never typed into.
enum class BoxKind { Hex, Number, Text, Shown };

BoxKind kindOf(StepBox box)
{
    switch (box) {
    case StepBox::Page:
    case StepBox::Addr:
    case StepBox::Data:
    case StepBox::Mask: return BoxKind::Hex;
    case StepBox::Ok:
    case StepBox::Ng:
    case StepBox::Times:
    case StepBox::Interval:
    case StepBox::Wait: return BoxKind::Number;
    case StepBox::Comment: return BoxKind::Text;
    case StepBox::No: break;
    }
    return BoxKind::Shown;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString &text)
{
    // An empty text counts as all digits, but stepBoxAccepts has already let empty text through
    // before this is reached.
    return std::all_of(text.begin(), text.end(), isDigit);
}

/// Sorts by No, the order the editor shows and the run walks.
void sortByNo(QList<SequenceStep> &steps)
{
    std::stable_sort(steps.begin(), steps.end(),
                     [](const SequenceStep &a, const SequenceStep &b) { return a.No < b.No; });
}

} // namespace

const QList<StepBox> &editedStepBoxes()
{
    static const QList<StepBox> boxes{StepBox::Page,  StepBox::Addr,     StepBox::Data,
                                      StepBox::Ok,    StepBox::Ng,       StepBox::Times,
                                      StepBox::Interval, StepBox::Comment, StepBox::Mask,
                                      StepBox::Wait};
    return boxes;
}

QString stepBoxField(StepBox box)
{
    switch (box) {
    case StepBox::Page: return QStringLiteral("Page");
    case StepBox::Addr: return QStringLiteral("Addr");
    case StepBox::Data: return QStringLiteral("Data");
    case StepBox::Ok: return QStringLiteral("Ok");
    case StepBox::Ng: return QStringLiteral("Ng");
    case StepBox::Times: return QStringLiteral("Times");
    case StepBox::Interval: return QStringLiteral("Interval");
    case StepBox::Comment: return QStringLiteral("Comment");
    case StepBox::Mask: return QStringLiteral("Mask");
    case StepBox::Wait: return QStringLiteral("Wait");
    case StepBox::No: return QStringLiteral("No");
    }
    return {};
}

// The Mask length depends on the action: 2 for Write, Check and most others, and 4 for 2ByteChk
// and unknown actions. The fallback 32767 applies to No.
int stepBoxMaxLength(StepBox box, const QString &action)
{
    switch (box) {
    case StepBox::Page: return 1;
    case StepBox::Addr:
    case StepBox::Data: return 2;
    case StepBox::Mask: return actionLayout(action).maskMaxLength;
    case StepBox::Ok:
    case StepBox::Ng: return 3;
    case StepBox::Times:
    case StepBox::Interval:
    case StepBox::Wait: return 4;
    case StepBox::Comment: return 75;
    case StepBox::No: break;
    }
    return 32767;
}

QString stepBoxNormalized(StepBox box, const QString &text)
{
    return kindOf(box) == BoxKind::Hex ? text.toUpper() : text;
}

bool isStepBoxMark(const QString &text)
{
    // A memory name such as M1, which memoryIndex maps to a nonzero index, or "--" is a mark
    // rather than hex data.
    return memoryIndex(text) != 0 || text == QLatin1String("--");
}

bool stepBoxAccepts(StepBox box, const QString &text)
{
    if (text.isEmpty())
        return true;
    // The length is checked against the 2ByteChk layout, the widest, so the Mask box allows four
    // characters whatever the step's action. A shorter action limit must be applied elsewhere.
    if (text.size() > stepBoxMaxLength(box, QStringLiteral("2ByteChk")))
        return false;
    switch (kindOf(box)) {
    case BoxKind::Text: return true;
    case BoxKind::Number: return allDigits(text);
    case BoxKind::Hex: break;
    case BoxKind::Shown: return false;
    }
    if (isHexDigits(text))
        return true;
    // The parameter box writes these: memories of Check and Calcu, the unjudged byte of a
    // 2ByteChk.
    if (box == StepBox::Addr)
        return isStepBoxMark(text);
    if (box == StepBox::Data)
        return text == QLatin1String("--");
    if (box == StepBox::Mask)
        return memoryIndex(text) != 0;
    return false;
}

// The order wraps around: Enter in Interval goes back to Page, and a box outside the list, such as
// No, also goes to Page.
StepBox nextStepBoxOnEnter(StepBox box)
{
    static const QList<StepBox> order{StepBox::Page, StepBox::Addr,  StepBox::Data,
                                      StepBox::Mask, StepBox::Comment, StepBox::Wait,
                                      StepBox::Ok,   StepBox::Ng,    StepBox::Times,
                                      StepBox::Interval};
    const qsizetype at = order.indexOf(box);
    if (at < 0)
        return StepBox::Page;
    return order.at((at + 1) % order.size());
}

// Empty boxes get defaults, and one-digit bytes are padded: an Addr of "5" becomes "05". Comment
// and No are returned unchanged.
QString stepBoxTextOnLeaving(StepBox box, const QString &text)
{
    switch (box) {
    case StepBox::Page: return text.isEmpty() ? QStringLiteral("0") : text;
    case StepBox::Addr:
    case StepBox::Data:
        if (text.isEmpty())
            return QStringLiteral("00");
        return text.size() == 1 ? QLatin1Char('0') + text : text;
    case StepBox::Mask:
    case StepBox::Ok:
    case StepBox::Ng:
    case StepBox::Times:
    case StepBox::Interval:
    case StepBox::Wait: return text.isEmpty() ? QStringLiteral("0") : text;
    case StepBox::Comment:
    case StepBox::No: break;
    }
    return text;
}

// A target past the last step becomes the last step, with exceeded set so the caller can warn.
// Zero or smaller targets pass unchanged.
TargetCheck clampTarget(int target, int stepCount)
{
    if (target > stepCount)
        return {stepCount, true};
    return {target, false};
}

ActionLayout actionLayout(const QString &action)
{
    const QString page = QStringLiteral("Page");
    const QString addr = QStringLiteral("Addr");
    const QString data = QStringLiteral("Data");
    const QString width = QStringLiteral("Width(+-)");
    // The fields are the four box labels, two flags, and the Mask box's maximum length read by
    // stepBoxMaxLength. An empty label means the box has no use for that action.
    if (action == QLatin1String("Write") || action == QLatin1String("Store"))
        return {{page, addr, data, QString()}, true, false, 2};
    if (action == QLatin1String("WriteBit") || action == QLatin1String("CheckBit"))
        return {{page, addr, QStringLiteral("Hi/Lw"), QStringLiteral("Mask")}, true, true, 2};
    if (action == QLatin1String("Check"))
        return {{page, addr, data, width}, true, true, 2};
    if (action == QLatin1String("2ByteChk"))
        return {{page, QStringLiteral("Lower"), QStringLiteral("Upper"), width}, true, true, 4};
    if (action == QLatin1String("Calcu"))
        return {{page, addr, data, QStringLiteral("CalcuType")}, true, true, 2};
    if (action == QLatin1String("InputKey") || action == QLatin1String("Jump"))
        return {{QString(), QString(), QString(), QString()}, false, false, 2};
    return {{page, addr, data, QStringLiteral("Mask")}, true, true, 4};
}

// Calcu, Jump and unknown actions have no tooltip and return nullopt.
std::optional<QString> actionToolTip(const QString &action)
{
    if (action == QLatin1String("Write"))
        return QStringLiteral("Write data to requested Page/Address.");
    if (action == QLatin1String("WriteBit"))
        return QStringLiteral("Add specified MASK data to current data and write it to "
                              "requested Page/Address.");
    if (action == QLatin1String("Check"))
        return QStringLiteral("Check the specified Page/Address data with Cam-Corder data. "
                              "Use Width(+-) to make permissible range wider.");
    if (action == QLatin1String("CheckBit"))
        return QStringLiteral("Check by BIT pattern of requested Page/Address data with "
                              "specified MASK data for equivalent. ");
    if (action == QLatin1String("InputKey"))
        return QStringLiteral("Wait for Key-input with display a comment.");
    if (action == QLatin1String("2ByteChk"))
        return QStringLiteral("Check the specified Page/Address data.");
    if (action == QLatin1String("Store"))
        return QStringLiteral("Store data to requested Page/Address.");
    return std::nullopt;
}

// Zero means no jump and is never moved. For example, with n = 3, a target of 5 becomes 6, while a
// target of 3 stays 3.
int targetAfterInsertion(int target, int n)
{
    return target != 0 && target > n ? target + 1 : target;
}

// For example, when step 3 is deleted, targets 3 and 4 become 2 and 3, and 0 stays 0. Deleting
// step 1 keeps a target of 1 at 1, since max holds it at the first step.
int targetAfterDeletion(int target, int n)
{
    return target != 0 && target >= n ? std::max(1, target - 1) : target;
}

StepInsertion insertStep(QList<SequenceStep> steps, int n, InsertPlace place,
                         SequenceStep step)
{
    StepInsertion done;
    // An empty list ignores n and place, and the new step becomes step 1.
    if (steps.isEmpty()) {
        step.No = 1;
        done.steps = {step};
        done.newNo = 1;
        return done;
    }
    // For example, inserting After n = 3 gives from = 4: steps 4 and 5 become 5 and 6, and the new
    // step takes No 4. Inserting Before n = 3 gives from = 3.
    const int from = place == InsertPlace::After ? n + 1 : n;
    for (SequenceStep &s : steps) {
        if (s.No >= from)
            ++s.No;
    }
    step.No = from;
    steps << step;
    const int count = static_cast<int>(steps.size());
    for (SequenceStep &s : steps) {
        // Only targets that actually moved are clamped. targetClamped reports whether any moved
        // target ran past the new step count.
        for (int *target : {&s.Ok, &s.Ng}) {
            const int moved = targetAfterInsertion(*target, n);
            if (moved == *target)
                continue;
            const TargetCheck checked = clampTarget(moved, count);
            *target = checked.target;
            done.targetClamped = done.targetClamped || checked.exceeded;
        }
    }
    sortByNo(steps);
    done.steps = std::move(steps);
    done.newNo = from;
    return done;
}

StepDeletion deleteStep(QList<SequenceStep> steps, int n)
{
    // Every step with No n is removed, so duplicates of n go together. Steps numbered after n then
    // close the gap.
    steps.removeIf([n](const SequenceStep &s) { return s.No == n; });
    for (SequenceStep &s : steps) {
        if (s.No >= n)
            --s.No;
        s.Ok = targetAfterDeletion(s.Ok, n);
        s.Ng = targetAfterDeletion(s.Ng, n);
    }
    sortByNo(steps);
    StepDeletion done;
    const int count = static_cast<int>(steps.size());
    // The selection stays on the same number where possible. For example, deleting step 5 of 5
    // leaves four steps and selects 4, and deleting the only step selects 0.
    done.selectNo = std::min(n, count);
    done.steps = std::move(steps);
    return done;
}

} // namespace tavrel
