#include "gui/datahandling/pagegridview.h"

#include "core/transfer/pagegrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tavrel {

namespace {

constexpr int CellWidth = 34;
constexpr int CellHeight = 20;

/// Paints the yellow of a changed byte and a frame around the current cell.
class ByteCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        opt.state &= ~QStyle::State_Selected;
        const bool selected = option.state & QStyle::State_Selected;
        // The table has already filled a selected cell with the selection colour.
        if (selected)
            painter->fillRect(opt.rect, opt.palette.base());
        if (index.data(PageGrid::MarkedRole).toBool())
            painter->fillRect(opt.rect, PageGridView::changedColour());
        // A byte that differs in the last comparison: its own colour, with the yellow of a
        // changed byte kept as a stripe below it.
        if (index.data(PageGrid::ComparedRole).toBool()) {
            const bool changed = index.data(PageGrid::MarkedRole).toBool();
            painter->fillRect(changed ? opt.rect.adjusted(0, 0, 0, -4) : opt.rect,
                              PageGridView::comparedColour());
        }
        // A selection (only grids that allow one have it) is a tint over the cell, so the
        // yellow of a changed byte still shows through.
        if (selected) {
            QColor tint = opt.palette.color(QPalette::Highlight);
            tint.setAlpha(70);
            painter->fillRect(opt.rect, tint);
        }
        QStyledItemDelegate::paint(painter, opt, index);
        const auto *view = qobject_cast<const QAbstractItemView *>(opt.widget);
        if (view && view->currentIndex() == index) {
            painter->save();
            QPen pen(opt.palette.color(QPalette::Highlight));
            pen.setWidth(2);
            painter->setPen(pen);
            painter->drawRect(opt.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }
};

} // namespace

PageGridView::PageGridView(PageGrid &grid, QWidget *parent, int pointSize)
    : QTableView(parent), m_grid(grid)
{
    QFont f = font();
    f.setPointSize(pointSize);
    setFont(f);
    // Room for two digits and a frame around them in the chosen font.
    const QFontMetrics metrics(f);
    const int cellWidth =
        std::max(CellWidth, metrics.horizontalAdvance(QStringLiteral("WW")) + 12);
    const int cellHeight = std::max(CellHeight, metrics.height() + 4);
    setModel(&grid);
    setItemDelegate(new ByteCellDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAutoFillBackground(true);

    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignCenter);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
    }
    horizontalHeader()->setDefaultSectionSize(cellWidth);
    horizontalHeader()->setMinimumSectionSize(cellWidth);
    verticalHeader()->setDefaultSectionSize(cellHeight);
    verticalHeader()->setMinimumSectionSize(cellHeight);
    verticalHeader()->setFixedWidth(cellWidth + 4);
    horizontalHeader()->setFixedHeight(cellHeight);
    setFixedSize(verticalHeader()->width() + 16 * cellWidth + 2 * frameWidth(),
                 horizontalHeader()->height() + 16 * cellHeight + 2 * frameWidth());

    connect(&grid, &PageGrid::currentAddressChanged, this, &PageGridView::followModel);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit cellClicked(PageGrid::addressOf(index));
    });
    followModel(grid.currentAddress());
}

void PageGridView::followModel(int address)
{
    const QModelIndex index = m_grid.indexOfAddress(address);
    if (!index.isValid() || index == currentIndex())
        return;
    m_following = true;
    setCurrentIndex(index);
    m_following = false;
}

void PageGridView::keyboardSearch(const QString &)
{
}

void PageGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    if (m_following || !current.isValid())
        return;
    const int address = PageGrid::addressOf(current);
    m_grid.setCurrentAddress(address);
    emit currentCellMoved(address);
}

} // namespace tavrel
