#pragma once

#include "core/printing/papertable.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel {

class Clock;
class PageTabs;

/// One text line of a sheet and the font size it is printed in.
struct SheetLine {
    QString text;
    int fontSize = 9;
    bool operator==(const SheetLine &) const = default;
};

/// One printed sheet: the title at the top, the body lines below it, the footer near the
/// bottom. Title and footer are printed in the paper's font size.
struct Sheet {
    int number = 1; ///< 1-based
    int count = 1;
    QString title;
    QString footer;
    int fontSize = 9;
    QList<SheetLine> body;
    QList<int> tabs; ///< the page tabs printed on this sheet
};

/// The sheets of the data screen's page grids, two grids to a sheet, as text: what the
/// printer, the preview and the PDF show. Nothing here paints.
class SheetLayout {
public:
    /// "ModelName  : <model> - <destination>".
    static QString title(const QString &model, const QString &destination);
    /// "k/n", 13 spaces, the time "yyyy/MM/dd HH:mm:ss".
    static QString footer(int number, int count, const QDateTime &time);

    /// The sheets of the shown tabs (TabCount of them; none when there is none), their time
    /// read from the clock per sheet. The tabs' current tab and cells are not moved.
    static QList<Sheet> sheets(const PageTabs &tabs, const QString &model,
                               const QString &destination, const Paper &paper,
                               const Clock &clock);

    /// Title, body and footer as plain lines (for a check or a text export).
    static QStringList plainLines(const Sheet &sheet);
};

} // namespace tavrel
