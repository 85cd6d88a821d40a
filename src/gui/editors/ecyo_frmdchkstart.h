#pragma once

#include "core/editors/evreditor.h"
#include "core/editors/evrtabs.h"
#include "gui/widgets/functionscreen.h"

#include <array>

class QAction;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tavrel {

class AppContext;
class PageGridView;
class PageStore;
struct PageFileState;

/// The EVR data maker: an engineer types preset data for the pages 0..F into sixteen page
/// grids, without a camcorder, and keeps it in preset files (".pri"); it also loads ".pri"
/// files and the data screen's ".dat" files. It works on the program's page store, so what
/// is typed here is there for the data screen and the other way round. The page buttons
/// show and hide page tabs; a hidden page is saved as "@". Ctrl+C copies the selected cells
/// as hex text and Ctrl+V pastes hex text from the current cell on.
///
/// Opened modally from the data-creating menu.
class ECyo_FrmDchkStart : public FunctionScreen {
    Q_OBJECT
public:
    explicit ECyo_FrmDchkStart(AppContext &ctx, QWidget *parent = nullptr);
    ~ECyo_FrmDchkStart() override;

    /// Shows the screen modally over parent and returns when it has closed.
    static void run(AppContext &ctx, QWidget *parent);

    /// "Priset": the highlighted mode button's background.
    static QColor modeColour() { return QColor(255, 192, 128); }

    EvrTabs &evrTabs() { return m_tabs; }

    /// Save File: the save dialog, then the pages into a ".pri" file.
    void saveFile();
    /// Load File: the load dialog, then a ".pri" or ".dat" file into the pages.
    void loadFile();
    /// Ctrl+C: the selected cells of the current grid (or its current cell) as hex text.
    void copyCells();
    /// Ctrl+V: hex text of the clipboard from the current cell on.
    void pasteCells();

    /// The message shown when pasted text is refused (the reason follows it).
    static QString pasteRefusedText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// A half-typed byte is completed, so the store holds what the grid shows.
    void ending() override;

private:
    void buildControls();
    QWidget *buildPageButtons();
    void buildMenus();
    void tabShownChanged(int tab, bool shown);
    void currentTabChanged(int tab);
    void pageButtonClicked(int tab);
    void focusCurrentGrid();
    void showProgress(bool shown);
    bool gridKey(PageGridView *view, QKeyEvent *event);

    AppContext &m_ctx;
    PageStore &m_store;
    PageFileState &m_fileState;
    EvrTabs m_tabs;
    EvrEditor m_editor;

    QTabWidget *m_pageTabs = nullptr;
    std::array<PageGridView *, EvrTabs::Tabs> m_grids{};
    std::array<QPushButton *, EvrTabs::Tabs> m_pageButtons{};
    QLineEdit *m_title = nullptr;
    QPushButton *m_mode = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
    QProgressBar *m_progress = nullptr;
    QAction *m_loadAction = nullptr;
    QAction *m_saveAction = nullptr;
};

} // namespace tavrel
