#pragma once

#include <QString>

namespace tavrel {

/// One row of a process database's action list (MainNT): a named action the button setup copies
/// into a button's steps. Page, Time and Data hold the stored text; how they read depends on
/// the kind (ModeNo 0 command or write, 1 judge, 2 wait).
struct ActionEntry {
    int No = 0;
    QString Page;
    QString Time;
    QString Data;
    QString Action;
    QString Mode;
    int ModeNo = 0;
};

} // namespace tavrel
