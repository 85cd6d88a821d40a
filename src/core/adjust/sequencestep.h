#pragma once

#include <QString>

namespace tavrel {

/// One row of a sequence table or of the working table AtWork: one step of an adjustment
/// sequence. Page, Addr, Data and Mask hold hexadecimal text as stored (Addr may be "M1".."M9"
/// or "--", Mask the left side of a Calcu expression); Comment is shown while the step runs,
/// asked by InputKey and evaluated by Calcu.
struct SequenceStep {
    int ButNo = 0;
    QString ButtonTitle;
    int No = 0;
    QString Page = QStringLiteral("0");
    QString Addr = QStringLiteral("00");
    QString Data = QStringLiteral("00");
    QString Mask = QStringLiteral("00");
    QString Action;
    int Wait = 0;
    int Ok = 0;
    int Ng = 0;
    int Times = 0;
    int Interval = 0;
    QString Comment;

    /// A step as the editor inserts it and nobody changed: every field at its default, the
    /// action not looked at. Saving refuses one among several rows.
    bool isUntouched() const;
};

} // namespace tavrel
