#pragma once

#include "core/app/result.h"

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace tavrel {

class PageGrid;
struct Sheet;

/// Prints text lines and page grids on a paged device (a printer, a PDF writer, the
/// preview's printer) the way the sheets of the data screen look: a position that moves
/// down line by line, the title at a quarter of the width, the footer near the bottom.
/// Everything is drawn at 90 % of its size (the printer zoom the sheets were laid out for).
///
/// begin() starts the document, EndDoc() finishes it; one document holds every sheet of a
/// job, NewPage() between them.
class clsflexprint {
public:
    explicit clsflexprint(QPagedPaintDevice &device);
    ~clsflexprint();
    clsflexprint(const clsflexprint &) = delete;
    clsflexprint &operator=(const clsflexprint &) = delete;

    /// Starts painting; the reason when the device cannot start (a printer that is gone, a
    /// file that cannot be written).
    Result<void> begin();
    bool active() const { return m_painter.isActive(); }

    QString TitleText;
    QString PageText;
    /// The grid PrintPage prints.
    const PageGrid *MsFlexGrid = nullptr;
    /// The last column printed in the header line and the ruler.
    int col = 16;
    int row = 16;

    QString FontName() const { return m_font.family(); }
    void setFontName(const QString &name);
    int FontSize() const { return m_fontSize; }
    void setFontSize(int points);

    /// Title: from the top, one line down, at a quarter of the width.
    void PrintHeder();
    /// Footer: at 0.45 of the width and 0.95 of the height.
    void PrintFooder();
    /// Six spaces and the text as one line.
    void SubTitle(const QString &text);
    /// An empty line.
    void LineSpace();
    /// The grid in MsFlexGrid as text: header, ruler, one line per row.
    void PrintPage();
    /// One line of text at the left edge.
    void printLine(const QString &text);
    /// Title, body and footer of a sheet, each line in its size.
    void printSheet(const Sheet &sheet);

    /// A new page; false when the device refuses one.
    bool NewPage();
    /// Ends the document (a printer sends the job); the reason when the printer failed.
    Result<void> EndDoc();
    /// Cancels the job of a printer; other devices just stop.
    void KillDoc();

private:
    /// The width and height of the printable area in the zoomed painter's units.
    double width() const;
    double height() const;
    double lineHeight() const;
    void newLine();

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QFont m_font;
    int m_fontSize = 9;
    double m_x = 0;
    double m_y = 0;
};

} // namespace tavrel
