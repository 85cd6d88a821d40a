// The process start screen: no database at load, paging, the buttons and their mouse
// buttons, the run seam, Open and New, and the report of the last run.

#include "core/app/texttable.h"
#include "core/process/processdbfiles.h"
#include "core/process/processdbschema.h"
#include "core/process/processdbtables.h"
#include "core/process/processdemo.h"
#include "core/process/processselection.h"
#include "core/recorddb/recorddatabase.h"
#include "gui/app/unitmessages.h"
#include "gui/process/atm_execution.h"
#include "gui/process/atm_frmstart.h"
#include "support/findcontrol.h"
#include "support/screenharness.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::findControl;
using tavrel::test::ScreenHarness;

namespace {

// Taken from the screen, so the comparisons follow whatever caption an unused button has.
const QString Empty = Atm_FrmStart::emptyCaption();

// A two-second-style Wait step on page T that differs only by its number; addButton stores two of
// them per button.
ProcessStep step(int no)
{
    ProcessStep s;
    s.No = no;
    s.Mode = QStringLiteral("Wait");
    s.ModeNo = 2;
    s.Action = QStringLiteral("Wait");
    s.Page = QStringLiteral("T");
    s.Time = QStringLiteral("0");
    return s;
}

} // namespace

class TestAtmFrmStart : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Language 2 is the one whose texts the fixed strings in most tests match.
        h = std::make_unique<ScreenHarness>();
        h->ctx.selection.Language = 2;
        h->addSharedFolders();
        // Proc.prs: buttons 1, 2 and 5, the highest.
        ProcessSelection made;
        QVERIFY(files().Create_ProcessDb(made, QStringLiteral("Proc")).ok());
        // m_file has to be set before addButton, which points every copy of the selection at it.
        m_file = made.ProcDbPath;
        addButton(made, 1, QStringLiteral("One"));
        addButton(made, 2, QStringLiteral("Two"));
        addButton(made, 5, QStringLiteral("Five"));
        // m_runs, m_linked and the messages are reset so every test starts with no runs, a working
        // link and nothing recorded.
        m_runs.clear();
        m_linked = true;
        h->messages.clear();
    }
    void cleanup()
    {
        m_screen.reset();
        h.reset();
    }

    void loadStartsWithoutADatabaseOnTheKeptPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 2;
        QTest::newRow("Japanese") << 1;
    }
    void loadStartsWithoutADatabaseOnTheKeptPage()
    {
        QFETCH(int, language);
        // The language also chooses the captions looked up by text().
        h->ctx.selection.Language = language;
        // What an earlier visit left: a database and page 3.
        h->ctx.processSelection.ProcDbPath = m_file;
        h->ctx.processSelection.ProcDbTitle = QStringLiteral("Proc");
        h->ctx.processSelection.ProcPage = 3;
        load();

        // Loading sets ModelConfirmed to 2 and closes the database it was left with, yet keeps the
        // page number.
        QCOMPARE(h->ctx.ModelConfirmed, 2);
        QVERIFY(!h->ctx.processSelection.isOpen());
        QCOMPARE(m_screen->windowTitle(), QStringLiteral("AutoTest"));
        QCOMPARE(label(QStringLiteral("Label1")), Empty);
        // The page label is the text-table caption followed by the kept page, here 3.
        QCOMPARE(label(QStringLiteral("LblPage")), text(language, 4162, 0) + QStringLiteral("3"));
        QCOMPARE(captions(), QStringList(12, Empty));
        QCOMPARE(push(QStringLiteral("CmdPage_0"))->text(), text(language, 4165, 0));
        QCOMPARE(push(QStringLiteral("CmdExit"))->text(), text(language, 4168, 0));
        QCOMPARE(push(QStringLiteral("CmdExit"))->toolTip(), QStringLiteral("Return to the menu. "));
        QVERIFY(!push(QStringLiteral("CmdEdit"))->isEnabled());
        QVERIFY(!push(QStringLiteral("CmdSaveReport"))->isEnabled());
        QVERIFY(!findControl<QAction>(m_screen.get(), QStringLiteral("MnuHen"))->isEnabled());
        QVERIFY(h->messages.empty());

        // A click with no database open shows the message and runs nothing.
        QTest::mouseClick(button(1), Qt::LeftButton);
        QCOMPARE(h->messages.texts(), QStringList{text(language, 4006, 0)});
        QVERIFY(m_runs.isEmpty());
    }

    void openShowsTitlesUpToTheHighestButton()
    {
        load();
        open(m_file);
        const test::MessageCall &dialog = h->messages.calls().first();
        QCOMPARE(dialog.title, QStringLiteral("The data base open."));
        QCOMPARE(dialog.filter, QStringLiteral("Tavrel AutoTest(*.prs)"));
        QCOMPARE(dialog.folder, processDbFolder(h->ctx.modelRoot()));
        QCOMPARE(label(QStringLiteral("Label1")), QStringLiteral("Proc"));
        QCOMPARE(label(QStringLiteral("LblPage")), QStringLiteral("PAGE1"));
        // Button 5 is the fifth slot, index 4; slots with no button show Empty.
        QStringList page1(12, Empty);
        page1[0] = QStringLiteral("One");
        page1[1] = QStringLiteral("Two");
        page1[4] = QStringLiteral("Five");
        QCOMPARE(captions(), page1);
        QTest::mouseClick(push(QStringLiteral("CmdPage_1")), Qt::LeftButton);
        QCOMPARE(captions(), QStringList(12, Empty));

        // A second Open proposes the open database's name.
        h->messages.clear();
        // An empty answer leaves the database open; the dialog proposed the open database's name.
        h->messages.answer(QString());
        QTest::mouseClick(push(QStringLiteral("CmdOpenFile")), Qt::LeftButton);
        QCOMPARE(h->messages.calls().first().fileName, QStringLiteral("Proc"));
        QCOMPARE(label(QStringLiteral("Label1")), QStringLiteral("Proc"));
    }

    void pagesRunFrom1To99WithTheirButtonNumbers()
    {
        // Adds button 14 to Proc.prs through m_file before the screen loads it.
        addButton(h->ctx.processSelection, 14, QStringLiteral("Fourteen"));
        load();
        open(m_file);
        QTest::mouseClick(push(QStringLiteral("CmdPage_0")), Qt::LeftButton);
        QCOMPARE(label(QStringLiteral("LblPage")), QStringLiteral("PAGE1"));
        QTest::mouseClick(push(QStringLiteral("CmdPage_1")), Qt::LeftButton);
        QCOMPARE(label(QStringLiteral("LblPage")), QStringLiteral("PAGE2"));
        // Page 2 covers buttons 13 to 24, so slot 2 is button 14.
        QCOMPARE(button(1)->toolTip(), QStringLiteral("ButtonNo.13"));
        QCOMPARE(button(12)->toolTip(), QStringLiteral("ButtonNo.24"));
        QCOMPARE(captions().mid(0, 3), (QStringList{Empty, QStringLiteral("Fourteen"), Empty}));
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(m_runs, (QList<std::pair<int, QString>>{{14, QStringLiteral("Fourteen")}}));

        // From 98, two Next clicks stop at 99; slot 12 on page 99 is 98 × 12 + 12 = 1188.
        h->ctx.processSelection.ProcPage = 98;
        QTest::mouseClick(push(QStringLiteral("CmdPage_1")), Qt::LeftButton);
        QTest::mouseClick(push(QStringLiteral("CmdPage_1")), Qt::LeftButton);
        QCOMPARE(label(QStringLiteral("LblPage")), QStringLiteral("PAGE99"));
        QCOMPARE(button(12)->toolTip(), QStringLiteral("ButtonNo.1188"));
        QCOMPARE(captions(), QStringList(12, Empty));
    }

    void mouseButtonsRunOfferEditOrDoNothing()
    {
        load();
        open(m_file);
        // The middle button neither runs nor asks anything.
        QTest::mouseClick(button(3), Qt::MiddleButton);
        QVERIFY(m_runs.isEmpty());
        QCOMPARE(h->messages.calls().size(), 1); // the open dialog only

        // The right button opens MnuPop and makes 5 the current button without running it.
        QTest::mouseClick(button(5), Qt::RightButton);
        QVERIFY(m_runs.isEmpty());
        auto *menu = findControl<QMenu>(m_screen.get(), QStringLiteral("MnuPop"));
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QCOMPARE(h->ctx.processSelection.CurrentButton, 5);

        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(m_runs, (QList<std::pair<int, QString>>{{2, QStringLiteral("Two")}}));
        // The run had Work; it is gone afterwards.
        QVERIFY(m_workDuringRun);
        QVERIFY(!hasWork());
    }

    void linkFailureRunsNothing()
    {
        load();
        open(m_file);
        // A failed link check stops the click before the run hook.
        m_linked = false;
        QTest::mouseClick(button(1), Qt::LeftButton);
        QVERIFY(m_runs.isEmpty());
    }

    void openRefusingAFileKeepsTheOpenDatabase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("plain text, not a database\n");
        QTest::newRow("empty file") << QByteArray();
    }
    void openRefusingAFileKeepsTheOpenDatabase()
    {
        QFETCH(QByteArray, content);
        // The file is written before the screen opens it, so the size check shows the refused open
        // left it unchanged.
        const QString other = processDbFolder(h->ctx.modelRoot()) + QStringLiteral("Bad.prs");
        {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        load();
        open(m_file);
        h->messages.clear();
        open(other);

        // One call is the open dialog and the other is the refusal, which names Bad.prs.
        QCOMPARE(h->messages.calls().size(), 2);
        QCOMPARE(h->messages.calls().last().icon, MsgIcon::Exclamation);
        QVERIFY(h->messages.calls().last().text.contains(QStringLiteral("Bad.prs")));
        QCOMPARE(h->ctx.processSelection.ProcDbPath, m_file);
        QCOMPARE(label(QStringLiteral("Label1")), QStringLiteral("Proc"));
        QCOMPARE(captions().first(), QStringLiteral("One"));
        QCOMPARE(QFileInfo(other).size(), qint64(content.size()));
    }

    void newMakesAnEmptyDatabase()
    {
        load();
        open(m_file);
        h->messages.clear();
        h->messages.answer(QStringLiteral("Fresh"));
        // New asks for a title, creates the file in the process folder, and opens it with no
        // buttons.
        QTest::mouseClick(push(QStringLiteral("CmdMakeNewFile")), Qt::LeftButton);

        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("The file was made.")});
        QCOMPARE(h->messages.calls().first().title, QStringLiteral("Title of new file"));
        QCOMPARE(label(QStringLiteral("Label1")), QStringLiteral("Fresh"));
        QCOMPARE(captions(), QStringList(12, Empty));
        QVERIFY(QFileInfo::exists(processDbFolder(h->ctx.modelRoot()) + "Fresh.prs"));
        QCOMPARE(h->ctx.processSelection.ButtonTable, QStringLiteral("MainNTB"));
    }

    void newRefusesABadName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // An empty answer is treated as no input; a path or an existing name is treated as a bad
        // file name.
        QTest::newRow("empty") << QString() << QStringLiteral("Data uninput or Cancel");
        QTest::newRow("path") << QStringLiteral("../Out") << QStringLiteral("File name input error");
        QTest::newRow("exists") << QStringLiteral("Proc") << QStringLiteral("File name input error");
    }
    void newRefusesABadName()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        load();
        open(m_file);
        h->messages.clear();
        h->messages.answer(name);
        QTest::mouseClick(push(QStringLiteral("CmdMakeNewFile")), Qt::LeftButton);

        QCOMPARE(h->messages.calls().size(), 2);
        QCOMPARE(h->messages.calls().last().title, title);
        QCOMPARE(h->messages.calls().last().icon, MsgIcon::Exclamation);
        QCOMPARE(h->ctx.processSelection.ProcDbPath, m_file);
        QCOMPARE(label(QStringLiteral("Label1")), QStringLiteral("Proc"));
        // The file is checked for where the ../ name would lead from the process folder.
        QVERIFY(!QFileInfo::exists(h->ctx.modelRoot() + "Out.prs"));
    }

    void demoRunEndsAndItsReportIsSaved()
    {
        h->buildDemoHome();
        h->ctx.processSelection = ProcessSelection();
        load();
        // Uses the real execution screen and link check, so the demo's second button really runs.
        m_screen->setRunHook([this](QWidget *owner) {
            return Atm_Execution::run(h->ctx, h->ctx.processSelection, owner);
        });
        m_screen->setLinkCheck([this] { return linkChecked(h->ctx); });
        open(ProcessDemo::fileIn(processDbFolder(h->ctx.modelRoot())));
        QCOMPARE(button(2)->text(), QStringLiteral("VCR and camera commands (OK)"));
        h->messages.clear();
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("     Execution End")});
        QVERIFY(!hasWork());

        // Saving the report writes JSON with the button, title, verdict and its five steps.
        const QString report = h->home.file(QStringLiteral("run.json"));
        h->messages.answer(report);
        QVERIFY(push(QStringLiteral("CmdSaveReport"))->isEnabled());
        QTest::mouseClick(push(QStringLiteral("CmdSaveReport")), Qt::LeftButton);
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(json.value(QStringLiteral("button")).toInt(), 2);
        QCOMPARE(json.value(QStringLiteral("title")).toString(),
                 QStringLiteral("VCR and camera commands (OK)"));
        QCOMPARE(json.value(QStringLiteral("verdict")).toString(), QStringLiteral("OK"));
        QCOMPARE(json.value(QStringLiteral("steps")).toArray().size(), 5);
    }

private:
    ProcessDbFiles files() const
    {
        return ProcessDbFiles(h->ctx.databases(), processDbFolder(h->ctx.modelRoot()));
    }
    // Copies the selection, points it at m_file and its standard tables, then builds Work with two
    // steps, saves it as the button and drops Work again.
    void addButton(const ProcessSelection &selection, int buttonNo, const QString &title)
    {
        ProcessSelection s = selection;
        s.ProcDbPath = m_file;
        s.ActionTable = processdb::actionTable();
        s.ButtonTable = processdb::buttonTable();
        const ProcessDbTables tables(h->ctx.databases(), s);
        QVERIFY(tables.Make_ProcessWork().ok());
        QVERIFY(tables.replaceWorkSteps({step(1), step(2)}).ok());
        QVERIFY(tables.Save_ButtonSteps(buttonNo, title).ok());
        tables.Drop_ProcessWork();
    }
    // True only while the Work table can be opened in the selected database.
    bool hasWork() const
    {
        Result<RecordDatabase> db = h->ctx.databases().open(h->ctx.processSelection.ProcDbPath);
        return db && db->openTable(processdb::workTable()).ok();
    }
    void load()
    {
        m_screen = std::make_unique<Atm_FrmStart>(h->ctx);
        // The fake run records the button and title, notes whether Work exists during the run, and
        // returns no result.
        m_screen->setRunHook([this](QWidget *) -> std::optional<ProcessResult> {
            m_runs.append({h->ctx.processSelection.CurrentButton,
                           h->ctx.processSelection.CurrentButtonTitle});
            m_workDuringRun = hasWork();
            return std::nullopt;
        });
        // The link check reads m_linked when it is called, so a test can change it after load.
        m_screen->setLinkCheck([this] { return m_linked; });
        m_screen->load();
    }
    void open(const QString &file)
    {
        // The answer is queued first so the file dialog opened by the click receives it.
        h->messages.answer(file);
        QTest::mouseClick(push(QStringLiteral("CmdOpenFile")), Qt::LeftButton);
    }
    QPushButton *push(const QString &name) const
    {
        return findControl<QPushButton>(m_screen.get(), name);
    }
    QPushButton *button(int index) const
    {
        // Slots are numbered 1 to 12 on each page.
        return push(QStringLiteral("CmdButton_%1").arg(index));
    }
    QString label(const QString &name) const
    {
        return findControl<QLabel>(m_screen.get(), name)->text();
    }
    QStringList captions() const
    {
        QStringList list;
        // Reads the captions of all 12 slots on the current page.
        for (int i = 1; i <= 12; ++i)
            list << m_screen->buttonCaption(i);
        return list;
    }

    std::unique_ptr<ScreenHarness> h;
    std::unique_ptr<Atm_FrmStart> m_screen;
    QString m_file;
    // Button number and title of each call to the fake run hook, in order.
    QList<std::pair<int, QString>> m_runs;
    bool m_linked = true;
    bool m_workDuringRun = false;
};

QTEST_MAIN(TestAtmFrmStart)
#include "tst_atm_frmstart.moc"
