#pragma once

#include "core/datahandling/byteeditor.h"
#include "core/datahandling/dataselection.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/pagetransfer.h"
#include "gui/widgets/functionscreen.h"

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTextBrowser;
class QTimer;

namespace tavrel {

class AppContext;
class GridPrinting;
class CompareDock;
class DataCompare;
class GridUndo;
class HexEntryBox;
class PageGridView;
class PageStore;
struct PageFileState;

/// The adjustment data screen: the technician picks model, system and destination, reads
/// the camcorder's pages into the page grids, edits bytes, writes them back, restores
/// edited bytes and keeps the pages in page data files. The transfers, the page store and
/// the grids are the core's; this window shows them and turns clicks and keys into calls.
///
/// Opened from the main menu (which is hidden meanwhile); returnedToMenu() when it closes.
/// Closing writes the model, system and destination shown back to Tavrel.ini.
class Cyo_FrmMain : public FunctionScreen {
    Q_OBJECT
public:
    /// A screen over the context's page store and page data file state.
    explicit Cyo_FrmMain(AppContext &ctx, QWidget *parent = nullptr);
    ~Cyo_FrmMain() override;

    /// The main menu's Data Handling entry: runs the setting file gate for the current
    /// selection and opens the screen over the program's page store. The menu (already
    /// hidden) is shown again at once when the gate refuses, else when the screen closes,
    /// with its selection line brought up to date.
    static void run(AppContext &ctx, QWidget *menu);

    /// The load steps: page screen reset, setting file, captions, the unit opened, the model
    /// list filled, the screen shown and the start-up selection of Tavrel.ini queued.
    void load();

    /// 0 enables Restore, READ and WRITE, 1 disables them; other values do nothing.
    void Set_Command1(int mode);

    /// 1: arrow camcorder -> computer, 2: computer -> camcorder (buttons off, busy pointer),
    /// 0: no arrow, buttons on, transfer display cleared; other values do nothing.
    void Set_Picture(int mode);

    /// Set at the end of every READ and WRITE that got past the link check, so a second click
    /// queued meanwhile does nothing; the one-second timer clears it.
    bool isBusy() const { return m_busy; }

    /// Shows the current tab's page, the current cell's address and its byte in the entry
    /// boxes and their scroll bars.
    void Show_CellEntry();

    PageTabs &pageTabs() { return m_tabs; }
    PageTransfer &pageTransfer() { return m_transfer; }
    /// The undo history of the grids and the comparison with its list.
    GridUndo &gridUndo() { return *m_undo; }
    DataCompare &dataCompare() { return *m_compare; }
    /// The arrow picture shown: 0 none, 1 left, 2 right.
    int arrowMode() const { return m_arrowMode; }

    static QString notSupportedText();
    static QString leaveQuestion();

protected:
    /// Asks "All Unsaved Data will be Lost. ..." before To Menu leaves.
    bool mayLeave() override;
    /// Writes the selection shown back to Tavrel.ini and the current selection.
    void ending() override;

private:
    void buildMenus();
    void buildControls();
    QWidget *buildSelectionRow();
    QWidget *buildPagePanel();
    QWidget *buildTransferPanel();
    QWidget *buildEntryPanel();
    void setScreenTexts();

    // Model, system and destination.
    void startupSelection();
    void modelChosen();
    void systemChosen();
    void applySystem(bool retry, const QString &preferredDestination);
    void destinationChosen();
    /// The model, system and destination the three lists show.
    DataSelection::Choice shownChoice() const;
    void fillSystems(const QString &preferred);
    void fillDestinations(const QString &preferred);
    void readSettingFile();
    void loadModelInformation();
    void showNotSupported();

    // Tabs, cells and the entry boxes.
    void tabsChanged();
    void currentTabChanged(int tab);
    void tabClicked(int tab);
    void gridClicked();
    void pageReturn();
    void addressEdited(const QString &text);
    void addressReturn();
    void addressBarMoved(int value);
    void dataEdited(const QString &text);
    void dataReturn();
    void dataBarMoved(int value);
    void restoreClicked();
    /// Compare…: the grids against the camcorder or a page data file.
    void compareClicked();
    /// After an undo or redo: the cell it changed is shown.
    void showUndoneCell(int tab, int address);
    void setDataBox(const QString &text);
    void focusDataBox();

    // Commands.
    void readClicked();
    void writeClicked();
    /// Runs READ (writing false) or WRITE and shows what it ended with.
    void runCommand(bool writing);
    /// READ as one step of the undo history.
    CommandOutcome readStep();
    void commandEnded(CommandOutcome outcome);
    void loadClicked();
    void saveClicked();
    CellEntry cellEntry() const;
    TransferScope scope() const;
    void endTransferDisplay();

    AppContext &m_ctx;
    PageStore &m_store;
    PageFileState &m_fileState;
    DataSelection m_selection;
    PageTabs m_tabs;
    ByteEditor m_editor;
    PageTransfer m_transfer;

    bool m_loading = false;
    bool m_systemGuard = false;
    bool m_messageFlag = false;
    bool m_showingEntry = false;
    bool m_busy = false;
    int m_arrowMode = 0;
    QString m_activityText;

    QMenu *m_fileMenu = nullptr;
    QAction *m_loadAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_endAction = nullptr;
    GridPrinting *m_printing = nullptr; ///< the Print menu's work

    QLabel *m_modelLabel = nullptr;
    QLabel *m_systemLabel = nullptr;
    QLabel *m_destinationLabel = nullptr;
    QComboBox *m_model = nullptr;
    QComboBox *m_system = nullptr;
    QComboBox *m_destination = nullptr;
    QComboBox *m_scope = nullptr;

    QTabWidget *m_tabPage = nullptr;
    std::array<PageGridView *, PageTabs::MaxTabs> m_grids{};

    QPushButton *m_read = nullptr;
    QPushButton *m_write = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;

    HexEntryBox *m_page = nullptr;
    HexEntryBox *m_address = nullptr;
    HexEntryBox *m_data = nullptr;
    QScrollBar *m_addressBar = nullptr;
    QScrollBar *m_dataBar = nullptr;

    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_activity = nullptr;
    QLabel *m_arrow = nullptr;
    QTextBrowser *m_info = nullptr;
    QLabel *m_noInfo = nullptr;

    QTimer *m_startupTimer = nullptr; ///< "Timer1": the start-up selection, once
    QTimer *m_messageTimer = nullptr; ///< "Timer2": lets the "not supported" message again
    QTimer *m_busyTimer = nullptr;    ///< "Timer3": clears the busy flag

    GridUndo *m_undo = nullptr;
    CompareDock *m_compareDock = nullptr;
    DataCompare *m_compare = nullptr;
};

} // namespace tavrel
