#pragma once

#include <QString>

namespace tavrel {

/// The open adjustment sequence database and the sequence last chosen on the start screen.
/// One lives as long as the program; the start screen, the run and the editor share it.
struct SequenceSelection {
    /// Full path of the open sequence database; empty when none is open.
    QString DbPath;
    /// Name of its sequence table ("Main", or the model's name in an older database).
    QString SequenceTable;
    /// Name shown for the database: the file's title, or the model for the default one.
    QString DbDisplayName;
    /// Page of sequence buttons shown on the start screen, 1..99.
    int StartPage = 1;
    /// ButNo of the sequence last chosen on the start screen.
    int CurrentButNo = 0;
    /// Caption of that sequence's button.
    QString CurrentTitle;

    bool isOpen() const { return !DbPath.isEmpty(); }
    /// No database open any more; the page and the chosen button stay.
    void closeDatabase()
    {
        DbPath.clear();
        SequenceTable.clear();
        DbDisplayName.clear();
    }
};

} // namespace tavrel
