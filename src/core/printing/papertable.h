#pragma once

#include <QList>
#include <QString>

namespace tavrel {

class Settings;

/// A paper the printouts can use: its code in Tavrel.ini, its name and the font size its
/// sheets are printed in.
struct Paper {
    QString code;     ///< "LT", "LGL", "A4"
    QString name;     ///< "Letter", "Legal", "A4"
    int fontSize = 9; ///< points; the page grids are printed one point smaller
    /// The paper option of the printer selection screen: 0 LETTER, 1 LEGAL, 2 A4.
    int option = 0;
};

/// The papers of [Printer] paper in Tavrel.ini, in the order of the paper options. Every
/// printout (page grids, sequences) takes its paper and font size from here.
class PaperTable {
public:
    static const QList<Paper> &papers();
    /// The paper of a code; an empty or unknown code is Letter.
    static const Paper &byCode(const QString &code);
    /// The paper of option 0..2; anything else is Letter.
    static const Paper &byOption(int option);
    /// The paper Tavrel.ini holds now.
    static const Paper &stored(const Settings &settings);
};

} // namespace tavrel
