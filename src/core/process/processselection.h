#pragma once

#include <QString>

namespace tavrel {

/// The open process database and the button last chosen on the process start screen. One
/// lives as long as the program; the start screen, the run and the editors share it.
struct ProcessSelection {
    /// Full path of the open process database; empty when none is open.
    QString ProcDbPath;
    /// Names of its action list table and its button step table ("MainNT", "MainNTB", or named
    /// after the file in an older database until they are renamed).
    QString ActionTable;
    QString ButtonTable;
    /// Name shown for the database; " ----- " when none is open.
    QString ProcDbTitle = QStringLiteral(" ----- ");
    /// Page of buttons shown on the start screen, 1..99.
    int ProcPage = 1;
    /// ButtonNo of the button last chosen: (page - 1) * 12 + 1..12.
    int CurrentButton = 0;
    /// Caption of that button.
    QString CurrentButtonTitle;

    bool isOpen() const { return !ProcDbPath.isEmpty(); }
    /// No database open any more; the page and the chosen button stay.
    void closeDatabase()
    {
        ProcDbPath.clear();
        ActionTable.clear();
        ButtonTable.clear();
        ProcDbTitle = QStringLiteral(" ----- ");
    }
};

} // namespace tavrel
