#pragma once

#include "core/app/result.h"
#include "core/process/processreport.h"
#include "core/process/processresult.h"
#include "gui/widgets/functionscreen.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace tavrel {

class AppContext;
class ProcessDbFiles;
class ProcessDbTables;
struct ProcessSelection;

/// The process start screen "AutoTest": the buttons of the open process database, twelve per
/// page in two columns of six (pages 1..99). A left click runs the button's process, the
/// right button offers Edit; Open and New choose or make another database, and Save
/// Report... writes the report of the last run. Every load starts without a database; the
/// page stays.
///
/// The run is another screen, reached through a hook: it reads the database and the button
/// from the context's process selection and is shown modally with this screen as owner. The
/// button setup and the action list editor are not there yet: Edit and "Vorn Code" stay
/// disabled.
class Atm_FrmStart : public FunctionScreen {
    Q_OBJECT
public:
    /// Runs the chosen button's process (Work made and the link checked before, Work dropped
    /// after); what it did, or nothing when it did not run.
    using RunHook = std::function<std::optional<ProcessResult>(QWidget *owner)>;
    /// The camcorder link check before a run, telling its failure; linkChecked() unless a
    /// test replaces it.
    using LinkCheck = std::function<bool()>;

    explicit Atm_FrmStart(AppContext &ctx, QWidget *parent = nullptr);
    ~Atm_FrmStart() override;

    void setRunHook(RunHook hook) { m_run = std::move(hook); }
    void setLinkCheck(LinkCheck check) { m_linkCheck = std::move(check); }

    /// The screen's load: ModelConfirmed 2, no database, the page kept.
    void load();

    /// The caption of process button index (1..12).
    QString buttonCaption(int index) const;
    /// The caption of a button without a title.
    static QString emptyCaption() { return QStringLiteral(" ----- "); }

    /// Opens the start screen beside the hidden test menu; when the screen closes, the test
    /// menu closes too, which shows the main menu.
    static Atm_FrmStart *run(AppContext &ctx, RunHook runHook, QWidget *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    void applyCaptions();
    void refreshButtons();
    void showPage();
    void showDatabaseName();
    void turnPage(int step);
    void chooseButton(int index);
    void runProcess();
    void popUp(int index);
    ProcessDbTables tables() const;
    ProcessDbFiles files() const;
    QString folder() const;

    void openDatabase();
    void makeDatabase();
    void tellCreateFailure(const Error &why);
    void saveReport();

    ProcessSelection &m_selection;
    RunHook m_run;
    LinkCheck m_linkCheck;

    QList<QPushButton *> m_buttons; // CmdButton_1..12
    QPushButton *m_prev = nullptr;  // CmdPage_0
    QPushButton *m_next = nullptr;  // CmdPage_1
    QPushButton *m_exit = nullptr;  // CmdExit
    QPushButton *m_saveReport = nullptr; // CmdSaveReport
    QLabel *m_page = nullptr;       // LblPage
    QLabel *m_dbName = nullptr;     // Label1
    QMenu *m_menu = nullptr;        // MnuPop
    QAction *m_editAction = nullptr; // MnuHen

    /// The last run's result and what it ran, for Save Report...
    std::optional<ProcessResult> m_lastRun;
    ProcessReportSource m_lastSource;
};

} // namespace tavrel
