#include "gui/datahandling/pagegridview.h"

#include "core/transfer/pagegrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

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
        if (index.data(PageGrid::MarkedRole).toBool())
            painter->fillRect(opt.rect, PageGridView::changedColour());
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

PageGridView::PageGridView(PageGrid &grid, QWidget *parent) : QTableView(parent), m_grid(grid)
{
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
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
    horizontalHeader()->setDefaultSectionSize(CellWidth);
    horizontalHeader()->setMinimumSectionSize(CellWidth);
    verticalHeader()->setDefaultSectionSize(CellHeight);
    verticalHeader()->setMinimumSectionSize(CellHeight);
    verticalHeader()->setFixedWidth(CellWidth + 4);
    horizontalHeader()->setFixedHeight(CellHeight);
    setFixedSize(verticalHeader()->width() + 16 * CellWidth + 2 * frameWidth(),
                 horizontalHeader()->height() + 16 * CellHeight + 2 * frameWidth());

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
