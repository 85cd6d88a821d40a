#pragma once

#include <QTableView>

namespace tavrel {

class PageGrid;

/// One page grid of the data screen: 16 x 16 bytes under the address headers, bytes the
/// technician changed on a yellow background, and the current cell framed rather than
/// filled, so its colour stays visible. The grid's current cell follows the model's, and
/// a click or the arrow keys move the model's.
class PageGridView : public QTableView {
    Q_OBJECT
public:
    /// The background of a changed byte.
    static QColor changedColour() { return QColor(255, 255, 0); }
    /// The background of a byte that differs in the last comparison.
    static QColor comparedColour() { return QColor(255, 170, 200); }

    /// A grid in a font of pointSize points; the cells grow with a larger font.
    explicit PageGridView(PageGrid &grid, QWidget *parent = nullptr, int pointSize = 9);

    PageGrid &grid() const { return m_grid; }

    /// Does nothing: a byte grid is not searched by typing, so a letter that is no hex
    /// digit ("x" among "xx" cells) leaves the current cell where it is.
    void keyboardSearch(const QString &search) override;

signals:
    /// The technician clicked a data cell (it is already current).
    void cellClicked(int address);
    /// The current cell moved by the keyboard or the mouse.
    void currentCellMoved(int address);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followModel(int address);

    PageGrid &m_grid;
    bool m_following = false;
};

} // namespace tavrel
