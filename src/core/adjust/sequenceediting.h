#pragma once

#include "core/adjust/sequencestep.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrel {

// What the sequence editor does to a sequence without any widget: the rules of its edit
// boxes, the layout each action asks for, and the renumbering of steps and jump targets when
// steps are inserted, pasted or deleted.

/// The edit boxes of the sequence editor, numbered as the editor's InputText array.
enum class StepBox {
    Page = 0,
    Addr = 1,
    Data = 2,
    Ok = 3,
    Ng = 4,
    Times = 5,
    Interval = 6,
    Comment = 7,
    Mask = 8,
    Wait = 9,
    No = 10,
};

/// The ten boxes that are edited (No only shows the step).
const QList<StepBox> &editedStepBoxes();
/// The field of the step a box shows.
QString stepBoxField(StepBox box);
/// The most characters a box takes; Mask takes 4 for 2ByteChk (two half widths).
int stepBoxMaxLength(StepBox box, const QString &action);

/// Text as the box keeps it: hex letters upper case in the hex boxes.
QString stepBoxNormalized(StepBox box, const QString &text);
/// Whether text may stand in the box as a whole, typed, pasted or set by the parameter box
/// (a typed character the box refuses is dropped, a pasted text refused whole): hex
/// digits, in Addr also "M1".."M9" and "--", in Data "--", in Mask "M1".."M9" (a Calcu left
/// side); digits in the number boxes. An empty text is allowed everywhere.
bool stepBoxAccepts(StepBox box, const QString &text);
/// A whole-text mark ("M3", "--") that Backspace removes at once rather than letter by letter.
bool isStepBoxMark(const QString &text);

/// The box Enter moves to: Page, Addr, Data, Mask, Comment, Wait, Ok, Ng, Times, Interval and
/// round again. The editor goes to Comment instead when that box is hidden.
StepBox nextStepBoxOnEnter(StepBox box);

/// The text a box is left with: an empty Page "0", an empty Addr or Data "00" and a single
/// digit with a leading "0", an empty Mask, Wait, Ok, Ng, Times or Interval "0".
QString stepBoxTextOnLeaving(StepBox box, const QString &text);

/// A jump target checked against the number of steps.
struct TargetCheck {
    int target = 0;
    /// The target named a step past the last one and now names the last one: the editor says
    /// "Step No. is exceeded.".
    bool exceeded = false;
};
TargetCheck clampTarget(int target, int stepCount);

/// What the editor shows for an action: the headings Label2(0..3), which boxes are shown
/// and how long Mask may be.
struct ActionLayout {
    QStringList headings; ///< four texts, empty where the heading is cleared
    bool pageAddrDataShown = true;
    bool maskShown = true;
    int maskMaxLength = 2;

    bool operator==(const ActionLayout &) const = default;
};
/// The layout of an action. An action the editor does not know shows every box, so all the
/// fields of such a step can be seen and mended.
ActionLayout actionLayout(const QString &action);
/// The tool tip of the action box for an action; nullopt where it keeps the text it has
/// (Calcu, Jump and actions the editor does not know).
std::optional<QString> actionToolTip(const QString &action);

/// Where a new step goes: after the current step ("New") or before it (popup New, Paste).
enum class InsertPlace { After, Before };

/// A jump target after a step was put in at the current step n: above n (not 0) it moves up
/// by one. Not yet checked against the number of steps.
int targetAfterInsertion(int target, int n);
/// A jump target after step n was taken out: from n on (not 0) it moves down by one, but a
/// target never becomes 0 (0 means "next step" or "end with NG", not a step).
int targetAfterDeletion(int target, int n);

/// A sequence after a step was put in.
struct StepInsertion {
    QList<SequenceStep> steps; ///< the whole sequence, the new step included, in rising No
    int newNo = 0;             ///< the No the new step got
    /// A target went past the last step and was set to it ("Step No. is exceeded.").
    bool targetClamped = false;
};

/// Puts step into the sequence at the current step n: after it (No n + 1) or before it (No
/// n), or as step 1 when the sequence is empty. The steps from there on move up by one, and
/// every target above n (not 0) with them, the new step's own included, so a pasted step
/// keeps pointing at the steps it pointed at. A target that ends past the last step is set
/// to the last step.
StepInsertion insertStep(QList<SequenceStep> steps, int n, InsertPlace place,
                         SequenceStep step);

/// A sequence after a step was taken out.
struct StepDeletion {
    QList<SequenceStep> steps; ///< the rest of the sequence in rising No
    int selectNo = 0;          ///< the step to make current: now numbered n, else the last
};

/// Takes the step numbered n out: the later steps move down by one, and every target from n
/// on (not 0) with them. A target 1 stays 1 when step 1 goes: 0 would mean "next step" or
/// "end with NG", not a step.
StepDeletion deleteStep(QList<SequenceStep> steps, int n);

} // namespace tavrel
