/*
 * Compares what the page grids show with a second page image, from the camcorder or from a page
 * data file. Each differing cell is marked on its tab, and the dock lists the differences.
 * compare() asks the question and goes to compareWithCamcorder() or compareWithFile(). Both end in
 * show(), which keeps the other image in m_other. From then on, each display change of a grid
 * calls follow(), which works out the differences again and repaints only when they changed.
 * clear() drops m_other, and showCell() answers a line clicked in the dock.
 */
#include "gui/datahandling/datacompare.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/texttable.h"
#include "core/datahandling/pagecompare.h"
#include "core/datahandling/safewritetexts.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "gui/app/failuremessage.h"
#include "gui/app/unitmessages.h"
#include "gui/datahandling/comparedock.h"

#include <QFileInfo>

#include <memory>

namespace tavrel {

namespace {
enum CompareChoice { WithCamcorder = 0, WithFile = 1, Cancelled = 2 };
} // namespace

DataCompare::DataCompare(AppContext &ctx, PageStore &store, PageTabs &tabs, RunHost &host,
                         CompareDock &dock, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_store(store), m_tabs(tabs), m_host(host), m_dock(dock)
{
    connect(&m_dock, &CompareDock::cellChosen, this, &DataCompare::showCell);
    // Each of the MaxTabs grids is connected once here, whether or not its tab is in use now.
    for (int t = 0; t < PageTabs::MaxTabs; ++t) {
        connect(&m_tabs.grid(t), &PageGrid::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // The comparison's own marks change the grid too, but not its bytes.
                    if (roles.contains(Qt::DisplayRole))
                        follow();
                });
    }
}

void DataCompare::compare(const AsRun &asRun)
{
    const int language = m_ctx.selection.Language;
    CustomBox box;
    box.text = text(language, SafeWriteTexts, TxtCompareQuestion);
    box.title = text(language, SafeWriteTexts, TxtCompareTitle);
    // The order of these three buttons must match CompareChoice, since the switch below reads
    // customBox's result as the chosen button's index.
    box.buttons = {text(language, SafeWriteTexts, TxtCamcorder),
                   text(language, SafeWriteTexts, TxtFileButton),
                   text(language, SafeWriteTexts, TxtCancel)};
    box.defaultButton = WithCamcorder;
    box.cancelButton = Cancelled;
    box.icon = MsgIcon::Question;
    // Any result other than WithCamcorder or WithFile, the cancel button included, falls to
    // default and does nothing.
    switch (m_ctx.messages().customBox(box)) {
    case WithCamcorder:
        // The camcorder read goes through asRun so that it runs as the screen's own run; its
        // outcome goes back to asRun, not to compare's caller.
        asRun([this] { return compareWithCamcorder(); });
        return;
    case WithFile: {
        FileRequest request;
        request.title = box.title;
        // The file dialog starts in the Usr folder under the selected destination folder and shows
        // only .dat files. An empty path compares nothing.
        request.folder = m_ctx.selection.DestinationFolder + QStringLiteral("/Usr");
        request.filter = QStringLiteral("Page data (*.dat)");
        const QString path = m_ctx.messages().openFileName(request);
        if (!path.isEmpty())
            compareWithFile(path);
        return;
    }
    default:
        return;
    }
}

CommandOutcome DataCompare::compareWithCamcorder()
{
    PageImage camcorder;
    const CamcorderRead read = readCamcorderImage(m_ctx.camcorder(), m_host, camcorder);
    // A link failure gets its own message and returns before the general failure box. Any other
    // outcome except Done reports the read's reason under the compare title. Neither reaches
    // show(), so an earlier comparison's marks stay.
    if (read.outcome == CommandOutcome::LinkFailed) {
        showLinkFailure(m_ctx.messages(), read.linkFailure);
        return read.outcome;
    }
    const int language = m_ctx.selection.Language;
    if (read.outcome != CommandOutcome::Done) {
        showFailure(m_ctx.messages(), text(language, SafeWriteTexts, TxtCompareNotRead),
                    Error{read.reason}, MsgIcon::Critical,
                    text(language, SafeWriteTexts, TxtCompareTitle));
        return read.outcome;
    }
    // The dock names the other side with the same text as the Camcorder button.
    show(std::move(camcorder), text(language, SafeWriteTexts, TxtCamcorder));
    return read.outcome;
}

bool DataCompare::compareWithFile(const QString &path)
{
    const Result<PageImage> file = pageImageOfFile(path);
    // On a failed load, the message is shown and false is returned, and the marks of an earlier
    // comparison stay.
    if (!file) {
        showFailure(m_ctx.messages(), MsgConfirm(m_ctx.selection.Language, 4), file.error(),
                    MsgIcon::Critical);
        return false;
    }
    // The dock names the other side by the file name without its folder; for example,
    // "/data/Usr/page1.dat" gives "page1.dat".
    show(*file, QFileInfo(path).fileName());
    return true;
}

void DataCompare::clear()
{
    // With m_other reset, follow() returns at once, so later grid edits bring no marks back until
    // the next comparison.
    m_other.reset();
    m_differences.clear();
    for (int t = 0; t < PageTabs::MaxTabs; ++t)
        m_tabs.grid(t).setCompared({});
    m_dock.clearDifferences();
}

PageImage DataCompare::gridImage() const
{
    PageImage image;
    // Only the TabCount tabs in use are copied, each under its own page number; other pages stay
    // as a fresh PageImage leaves them.
    for (int t = 0; t < m_tabs.TabCount(); ++t) {
        const int page = m_tabs.tabPageNumber(t);
        for (int a = 0; a < PageImage::Addresses; ++a)
            image.set(page, a, m_tabs.grid(t).cell(a));
    }
    return image;
}

QList<int> DataCompare::tabPages() const
{
    QList<int> pages;
    for (int t = 0; t < m_tabs.TabCount(); ++t)
        pages << m_tabs.tabPageNumber(t);
    return pages;
}

void DataCompare::show(PageImage other, const QString &thatSide)
{
    m_other = std::move(other);
    m_thatSide = thatSide;
    m_differences.clear();
    // The differences are taken over the tabs' pages only, as tabPages() gives them.
    showDifferences(PageImage::differences(gridImage(), *m_other, tabPages()));
    m_dock.show();
}

void DataCompare::follow()
{
    if (!m_other)
        return;
    std::vector<CellDifference> differences =
        PageImage::differences(gridImage(), *m_other, tabPages());
    // An equal list skips the repaint and the dock refresh.
    if (differences != m_differences)
        showDifferences(std::move(differences));
}

void DataCompare::showDifferences(std::vector<CellDifference> differences)
{
    // One flag per tab and address, all false to start. A difference whose page has no tab
    // (tabOfPage below zero) gets no mark but still goes to the dock's list.
    std::array<std::array<bool, 256>, PageTabs::MaxTabs> marks{};
    for (const CellDifference &d : differences) {
        const int tab = m_tabs.tabOfPage(d.page);
        if (tab >= 0)
            marks[std::size_t(tab)][std::size_t(d.address)] = true;
    }
    // Every grid is set, so a tab that no longer differs loses its old marks.
    for (int t = 0; t < PageTabs::MaxTabs; ++t)
        m_tabs.grid(t).setCompared(marks[std::size_t(t)]);
    m_differences = std::move(differences);
    m_dock.setDifferences(m_differences, m_thatSide);
}

void DataCompare::showCell(int page, int address)
{
    // When Select_PageTab refuses the page, the current cell stays and cellShown is not emitted.
    if (!m_tabs.Select_PageTab(HexText::page(page)))
        return;
    m_tabs.currentGrid().setCurrentAddress(address);
    emit cellShown();
}

} // namespace tavrel
