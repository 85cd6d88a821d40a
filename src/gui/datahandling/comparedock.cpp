/*
 * A dock that lists the cells differing between the shown data and another side, one row each with
 * page, address and both values. setDifferences replaces the rows and keeps the current row on the
 * same cell if it still differs. Choosing a row emits cellChosen with the page and address looked
 * up in m_shown, which stays row for row with the table. setVisible announces visibility changes
 * through shownChanging before they are applied.
 */
#include "gui/datahandling/comparedock.h"

#include "core/app/texttable.h"
#include "core/datahandling/safewritetexts.h"
#include "core/transfer/hextext.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace tavrel {

namespace {
constexpr int Columns = 4;

QTableWidgetItem *item(const QString &text)
{
    // Cells are enabled and selectable but not editable, because ItemIsEditable is left out of the
    // flags.
    auto *i = new QTableWidgetItem(text);
    i->setTextAlignment(Qt::AlignCenter);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}
} // namespace

CompareDock::CompareDock(int language, QWidget *parent)
    : QDockWidget(parent), m_language(language)
{
    setObjectName(QStringLiteral("DockCompare"));
    setWindowTitle(text(language, SafeWriteTexts, TxtDifferences));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);

    auto *body = new QWidget(this);
    m_summary = new QLabel(body);
    m_summary->setObjectName(QStringLiteral("LblCompare"));
    m_summary->setWordWrap(true);
    m_list = new QTableWidget(0, Columns, body);
    m_list->setObjectName(QStringLiteral("ListCompare"));
    m_list->setHorizontalHeaderLabels({text(language, SafeWriteTexts, TxtPage),
                                       text(language, SafeWriteTexts, TxtAddress),
                                       text(language, SafeWriteTexts, TxtGrids), QString()});
    m_list->verticalHeader()->hide();
    // Lines as low as their text: the list has the model information's height.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    // Page, address and the grids' byte as narrow as they are; the other side, whose name
    // may be a file's, takes the rest.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This overrides, for the last column only, the ResizeToContents set on the line before, so
    // the order of the two calls matters.
    m_list->horizontalHeader()->setSectionResizeMode(Columns - 1, QHeaderView::Stretch);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first argument is the new row, which is -1 when the current cell is cleared. The bounds
    // check keeps indexing into m_shown in range.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < m_shown.size())
            emit cellChosen(m_shown[std::size_t(row)].page, m_shown[std::size_t(row)].address);
    });
    // Clicks emit too, so clicking the row that is already current sends its cell again, which
    // currentCellChanged alone would not do.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < m_shown.size())
            emit cellChosen(m_shown[std::size_t(row)].page, m_shown[std::size_t(row)].address);
    });

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    setWidget(body);
}

void CompareDock::setDifferences(const std::vector<CellDifference> &differences,
                                 const QString &thatSide)
{
    // The line chosen stays chosen while its cell still differs (an edit elsewhere).
    const int chosen = m_list->currentRow();
    std::optional<std::pair<int, int>> chosenCell;
    if (chosen >= 0 && std::size_t(chosen) < m_shown.size())
        chosenCell = std::pair(m_shown[std::size_t(chosen)].page,
                               m_shown[std::size_t(chosen)].address);
    m_shown = differences;
    // Blocking signals keeps the rebuild and the restored current cell from emitting cellChosen.
    m_list->blockSignals(true);
    m_list->clearContents();
    m_list->setRowCount(int(differences.size()));
    // The table takes ownership of the new header item; column 3 is titled with the other side's
    // name on every call.
    m_list->setHorizontalHeaderItem(3, new QTableWidgetItem(thatSide));
    for (int row = 0; row < int(differences.size()); ++row) {
        const CellDifference &d = differences[std::size_t(row)];
        m_list->setItem(row, 0, item(HexText::page(d.page)));
        m_list->setItem(row, 1, item(HexText::byte(d.address)));
        m_list->setItem(row, 2, item(differenceSideText(d.thisSide)));
        m_list->setItem(row, 3, item(differenceSideText(d.thatSide)));
    }
    const auto kept = std::find_if(differences.begin(), differences.end(), [&](const auto &d) {
        return chosenCell && chosenCell == std::pair(d.page, d.address);
    });
    // When the remembered cell is gone, (-1, -1) leaves no current row.
    m_list->setCurrentCell(kept == differences.end() ? -1 : int(kept - differences.begin()),
                           kept == differences.end() ? -1 : 0);
    m_list->blockSignals(false);
    // An empty list shows the no-differences text. Otherwise the count text is shown with the
    // number put in by arg, followed by the grids' name and the other side's name.
    m_summary->setText(
        differences.empty()
            ? text(m_language, SafeWriteTexts, TxtNoDifferences)
            : text(m_language, SafeWriteTexts, TxtDifferenceCount).arg(differences.size())
                  + QStringLiteral(": ") + text(m_language, SafeWriteTexts, TxtGrids)
                  + QStringLiteral(" / ") + thatSide);
}

void CompareDock::clearDifferences()
{
    m_shown.clear();
    m_list->blockSignals(true);
    m_list->setRowCount(0);
    m_list->blockSignals(false);
    m_summary->clear();
}

void CompareDock::setVisible(bool visible)
{
    // Emitted only on a real change and before the base class applies it, so receivers still see
    // the old state.
    if (visible != isVisible())
        emit shownChanging(visible);
    QDockWidget::setVisible(visible);
}

int CompareDock::rowCount() const
{
    // After each set or clear, the row count equals the size of m_shown.
    return m_list->rowCount();
}

} // namespace tavrel
