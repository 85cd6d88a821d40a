#pragma once

#include "core/transfer/pageimage.h"
#include "core/transfer/pagetransfer.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace tavrel {

class AppContext;
class CompareDock;
class PageStore;
class PageTabs;
class RunHost;

/// The data screen's comparison: the grids against the camcorder or a page data file. The
/// cells that differ get a colour of their own on every tab, and the dock lists them; a
/// line clicked there shows its cell. The marks follow the grids: a byte edited, undone or
/// done again to equal the other side loses its mark and line, one edited away gains them.
/// They go with the next comparison or when the grids are cleared (READ, Load, another
/// destination).
class DataCompare : public QObject {
    Q_OBJECT
public:
    /// Runs a camcorder read as the screen's run (arrow, buttons off, Escape seen).
    using AsRun = std::function<CommandOutcome(const std::function<CommandOutcome()> &)>;

    DataCompare(AppContext &ctx, PageStore &store, PageTabs &tabs, RunHost &host,
                CompareDock &dock, QObject *parent = nullptr);

    /// Compare…: asks what to compare the grids with (camcorder, file, cancel), then compares.
    void compare(const AsRun &asRun);
    /// The grids against the model's pages on the camcorder, read beside the grids.
    CommandOutcome compareWithCamcorder();
    /// The grids against a page data file; false (with a message) when it cannot be used.
    bool compareWithFile(const QString &path);
    /// Removes the marks and empties the list.
    void clear();

    const std::vector<CellDifference> &differences() const { return m_differences; }

signals:
    /// A line of the list made its cell current.
    void cellShown();

private:
    /// What the grids show, page by page of the tabs.
    PageImage gridImage() const;
    QList<int> tabPages() const;
    /// Keeps other as the other side and shows how the grids differ from it.
    void show(PageImage other, const QString &thatSide);
    /// The grids changed: the marks and the list follow.
    void follow();
    void showDifferences(std::vector<CellDifference> differences);
    void showCell(int page, int address);

    AppContext &m_ctx;
    PageStore &m_store;
    PageTabs &m_tabs;
    RunHost &m_host;
    CompareDock &m_dock;
    std::vector<CellDifference> m_differences;
    /// The other side of the last comparison, while its marks are shown.
    std::optional<PageImage> m_other;
    QString m_thatSide;
};

} // namespace tavrel
