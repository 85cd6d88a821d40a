#pragma once

#include "core/transfer/pageimage.h"

#include <QDockWidget>

#include <vector>

class QLabel;
class QTableWidget;

namespace tavrel {

/// The list of the last comparison's differences below the grids: page, address, the
/// grids' byte and the other side's. A click on a line shows that cell.
class CompareDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CompareDock(int language, QWidget *parent = nullptr);

    /// Lists differences; thatSide names the other side ("Camcorder", a file name).
    void setDifferences(const std::vector<CellDifference> &differences,
                        const QString &thatSide);
    /// Empties the list.
    void clearDifferences();
    int rowCount() const;

    /// Says it is shown or hidden first, so what gives it room goes before it comes.
    void setVisible(bool visible) override;

signals:
    /// The list is about to be shown or hidden.
    void shownChanging(bool shown);
    /// A line was clicked or chosen with the keys.
    void cellChosen(int page, int address);

private:
    int m_language;
    QLabel *m_summary;
    QTableWidget *m_list;
    std::vector<CellDifference> m_shown;
};

} // namespace tavrel
