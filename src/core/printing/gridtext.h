#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

class PageGrid;

/// A page grid as the text lines of a printout: the header line, the ruler and one line per
/// grid row, with the separators technicians know from the printed sheets.
class GridText {
public:
    /// Header, ruler and the 16 row lines; the header and the ruler name the columns 0..col.
    static QStringList lines(const PageGrid &grid, int col = 16);
    /// The header line: nine spaces, then "<header> | " for every column 0..col (column 0
    /// has no header).
    static QString headerLine(int col = 16);
    /// "       ---|" and "-----" once per column 0..col.
    static QString rulerLine(int col = 16);
    /// Row 1..16: seven spaces, the row header, " | ", then each cell (two spaces when empty)
    /// followed by " , ", without the last two characters.
    static QString rowLine(const PageGrid &grid, int row);
    /// A sub title line: six spaces and the text.
    static QString subTitle(const QString &text);
};

} // namespace tavrel
