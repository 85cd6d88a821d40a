#pragma once

#include <QString>

namespace tavrel {

/// One row of a process database's button step table (MainNTB) or of its working table Work:
/// one step of a button's process, a copy of an action. For a command Time holds the seconds
/// to hold it, for a write or judge the address, for a wait for time the seconds to wait.
struct ProcessStep {
    int BNo = 0;
    int No = 0;
    int ButtonNo = 0;
    QString ButtonTitle;
    QString Mode;
    int ModeNo = 0;
    QString Action;
    QString Page;
    QString Time;
    QString Data;
    int NextStep = 0;
    /// "Yes" runs the step; anything else shows it and passes over it.
    QString Run = QStringLiteral("Yes");
};

} // namespace tavrel
