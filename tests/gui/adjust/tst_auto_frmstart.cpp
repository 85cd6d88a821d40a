// The adjustment start screen: database name, paging, the sequence buttons and their menu,
// the run seam, Open and New.

#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequenceselection.h"
#include "core/app/plainfilename.h"
#include "core/app/texttable.h"
#include "core/recorddb/recorddatabase.h"
#include "gui/adjust/auto_frmstart.h"
#include "support/findcontrol.h"
#include "support/screenharness.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::findControl;
using tavrel::test::ScreenHarness;

namespace {

// Tests the adjustment start screen Auto_FrmStart against a real sequence database made fresh for
// each test. init builds a ScreenHarness, selects model VC-A100, creates its database through
// SequenceDbFiles and fills table Main with steps for buttons 1, 2, 3, 5, 13 and 14. load then
// builds the screen, installs a run hook that counts runs and records what it finds in the AtWork
// table, and calls the screen's own load. Each test drives the screen by clicks, right-clicks and
// QAction triggers, then checks captions, the page label, the harness's recorded messages and the
// step numbers read back from the file. cleanup drops the screen before the harness whose context
// it was built on.
const QString Password = QStringLiteral("7139");
const QString Model = QStringLiteral("VC-A100");

// Builds a fully filled step whose Data is its number padded to two digits, so step 1 gives "01"
// and step 12 gives "12"; the comment repeats the number so steps stay distinguishable.
SequenceStep step(int butNo, int no, const QString &title)
{
    SequenceStep s;
    s.ButNo = butNo;
    s.ButtonTitle = title;
    s.No = no;
    s.Action = QStringLiteral("Write");
    s.Data = QStringLiteral("%1").arg(no, 2, 10, QLatin1Char('0'));
    s.Comment = QStringLiteral("step %1").arg(no);
    return s;
}

// Opens the file with the shared password and adds each step to Main as its own record, always in
// the order addNew, writeStep, update. A failed QVERIFY records the failure and returns from this
// helper only.
void appendSteps(const QString &file, const QList<SequenceStep> &steps)
{
    Result<RecordDatabase> db = RecordDatabase::open(file, Password);
    QVERIFY(db.ok());
    Result<Recordset> rows = db->openTable(QStringLiteral("Main"));
    QVERIFY(rows.ok());
    for (const SequenceStep &s : steps) {
        QVERIFY(rows->addNew().ok());
        QVERIFY(sequencedb::writeStep(*rows, s).ok());
        QVERIFY(rows->update().ok());
    }
}

// Reads one button's steps through SequenceDbReader on table Main and returns their No fields in
// the reader's order. A failed read also yields an empty list, so an empty result means either no
// steps or no readable file.
QList<int> numbersOf(const RecordDatabaseOpener &databases, const QString &file, int butNo)
{
    QList<int> numbers;
    const auto steps = SequenceDbReader(databases, file, QStringLiteral("Main")).steps(butNo);
    // When the read failed, the loop runs over an empty temporary list instead of dereferencing
    // the failed result.
    for (const SequenceStep &s : steps.ok() ? *steps : QList<SequenceStep>())
        numbers << s.No;
    return numbers;
}

} // namespace

class TestAutoFrmStart : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from a new harness and a newly created database file; Language 2 matches
    // the English row of loadShowsTheModelDatabase_data.
    void init()
    {
        h = std::make_unique<ScreenHarness>();
        h->ctx.selection.ModelName = Model;
        h->ctx.selection.Language = 2;
        SequenceSelection made;
        QVERIFY(SequenceDbFiles(h->ctx.databases(), folder())
                    .Create_SequenceDb(made, Model)
                    .ok());
        // Create_SequenceDb fills made, and its DbPath is the file every later check reads back.
        m_file = made.DbPath;
        // Buttons 1, 2, 5 and the highest, 14; button 3 holds an untouched step among others.
        SequenceStep untouched;
        // Only button, title and number are set, so the rest of this step keeps SequenceStep's
        // defaults; button 3 thus holds step 1 and this step 2.
        untouched.ButNo = 3;
        untouched.ButtonTitle = QStringLiteral("Three");
        untouched.No = 2;
        // With twelve buttons per page, buttons 13 and 14 land on page 2 at positions 1 and 2, and
        // button 4 stays empty between 3 and 5.
        appendSteps(m_file, {step(1, 1, QStringLiteral("One")), step(2, 1, QStringLiteral("Two")),
                             step(5, 1, QStringLiteral("Five")),
                             step(5, 2, QStringLiteral("Five")),
                             step(3, 1, QStringLiteral("Three")), untouched,
                             step(13, 1, QStringLiteral("Thirteen")),
                             step(14, 1, QStringLiteral("Fourteen"))});
        // Clears messages raised while the file was made, so each test's message checks see only
        // what the screen itself reports.
        h->messages.clear();
        m_runs = 0;
    }
    void cleanup()
    {
        // The screen is reset first because it was built on h->ctx, which the harness owns.
        m_screen.reset();
        h.reset();
    }

    // The Japanese row builds its expected label from the text table and uses a different spacing
    // and quoting around the model name than the English row.
    void loadShowsTheModelDatabase_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("English") << 2 << QStringLiteral("Model'VC-A100'");
        QTest::newRow("Japanese") << 1 << text(1, 4161, 0) + QStringLiteral(" ' VC-A100'");
    }
    // After load, positions 1, 2, 3 and 5 carry titles and 4 and 6 to 12 show the empty caption;
    // no message is raised, and Paste and MnuHen start disabled because nothing has been copied
    // yet.
    void loadShowsTheModelDatabase()
    {
        QFETCH(int, language);
        QFETCH(QString, label);
        h->ctx.selection.Language = language;
        load();
        QCOMPARE(m_screen->windowTitle(), QStringLiteral("Adjust"));
        QCOMPARE(findControl<QLabel>(m_screen.get(), QStringLiteral("LblMdlName"))->text(), label);
        QCOMPARE(pageLabel(), QStringLiteral("Page No.1"));
        QCOMPARE(captions(), (QStringList{QStringLiteral("One"), QStringLiteral("Two"),
                                          QStringLiteral("Three"), Auto_FrmStart::emptyCaption(),
                                          QStringLiteral("Five"), Auto_FrmStart::emptyCaption(),
                                          Auto_FrmStart::emptyCaption(),
                                          Auto_FrmStart::emptyCaption(),
                                          Auto_FrmStart::emptyCaption(),
                                          Auto_FrmStart::emptyCaption(),
                                          Auto_FrmStart::emptyCaption(),
                                          Auto_FrmStart::emptyCaption()}));
        // The tooltip carries the absolute button number; on page 1 position 7 is button 7.
        QCOMPARE(button(7)->toolTip(), QStringLiteral("ButtonNo.7"));
        QVERIFY(h->messages.empty());
        QVERIFY(!findControl<QAction>(m_screen.get(), QStringLiteral("mnuPaste"))->isEnabled());
        QVERIFY(!findControl<QAction>(m_screen.get(), QStringLiteral("MnuHen"))->isEnabled());
    }

    // A model with no database warns once on load and leaves the selection closed with all twelve
    // captions empty. Both a left and a right click on position 4 then warn "Set the model file."
    // but still set CurrentButNo to 4, and neither reaches the run hook.
    void withoutADatabaseTheButtonsAskForOne()
    {
        h->ctx.selection.ModelName = QStringLiteral("VC-Z900");
        load();
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("Set the model name.")});
        QCOMPARE(h->messages.calls().first().icon, MsgIcon::Exclamation);
        QVERIFY(!selection().isOpen());
        QCOMPARE(captions(), QStringList(12, Auto_FrmStart::emptyCaption()));
        h->messages.clear();
        QTest::mouseClick(button(4), Qt::LeftButton);
        QTest::mouseClick(button(4), Qt::RightButton);
        QCOMPARE(h->messages.texts(), QStringList(2, QStringLiteral("Set the model file.")));
        QCOMPARE(selection().CurrentButNo, 4);
        QCOMPARE(m_runs, 0);
    }

    // Going back from page 1 stays on page 1; 98 forward clicks reach page 99, and one more leaves
    // it there, with StartPage tracking the shown page.
    void pagingStopsAtTheFirstAndTheLastPage()
    {
        load();
        click(QStringLiteral("CmdPage_0"));
        QCOMPARE(pageLabel(), QStringLiteral("Page No.1"));
        for (int i = 0; i < 98; ++i)
            click(QStringLiteral("CmdPage_1"));
        QCOMPARE(pageLabel(), QStringLiteral("Page No.99"));
        // On page 99 the last position is button (99 - 1) * 12 + 12 = 1188.
        QCOMPARE(button(12)->toolTip(), QStringLiteral("ButtonNo.1188"));
        click(QStringLiteral("CmdPage_1"));
        QCOMPARE(pageLabel(), QStringLiteral("Page No.99"));
        QCOMPARE(selection().StartPage, 99);
    }

    // Page 2 shows buttons 13 and 14 at positions 1 and 2; page 3 lies wholly above the highest
    // button 14 and shows only empty captions.
    void pagesBeyondTheHighestButtonStayEmpty()
    {
        load();
        click(QStringLiteral("CmdPage_1"));
        QStringList page2(12, Auto_FrmStart::emptyCaption());
        page2[0] = QStringLiteral("Thirteen");
        page2[1] = QStringLiteral("Fourteen");
        QCOMPARE(captions(), page2);
        // Position 1 on page 2 is button (2 - 1) * 12 + 1 = 13.
        QCOMPARE(button(1)->toolTip(), QStringLiteral("ButtonNo.13"));
        click(QStringLiteral("CmdPage_1"));
        QCOMPARE(captions(), QStringList(12, Auto_FrmStart::emptyCaption()));
    }

    // A right-click selects the button and shows MnuPop. The cut only fills the screen's
    // clipboard; the move happens at paste, on page 2 position 5, which is button (2 - 1) * 12 + 5
    // = 17.
    void cutOnFiveAndPasteOnSeventeenMovesTheSequence()
    {
        load();
        QTest::mouseClick(button(5), Qt::RightButton);
        QCOMPARE(selection().CurrentButNo, 5);
        QVERIFY(findControl<QMenu>(m_screen.get(), QStringLiteral("MnuPop"))->isVisible());
        trigger(QStringLiteral("MnuCut"));
        QVERIFY(m_screen->clipboardFull());
        // The source stays until the paste has stored it.
        QCOMPARE(numbersOf(m_file, 5), (QList<int>{1, 2}));

        click(QStringLiteral("CmdPage_1"));
        QTest::mouseClick(button(5), Qt::RightButton);
        QCOMPARE(selection().CurrentButNo, 17);
        trigger(QStringLiteral("mnuPaste"));
        // After the paste, button 17 takes the title, the clipboard empties and Paste is disabled
        // again, both steps sit under 17 and none remain under 5.
        QCOMPARE(button(5)->text(), QStringLiteral("Five"));
        QVERIFY(!m_screen->clipboardFull());
        QVERIFY(!findControl<QAction>(m_screen.get(), QStringLiteral("mnuPaste"))->isEnabled());
        QCOMPARE(numbersOf(m_file, 17), (QList<int>{1, 2}));
        QVERIFY(numbersOf(m_file, 5).isEmpty());

        click(QStringLiteral("CmdPage_0"));
        QCOMPARE(button(5)->text(), Auto_FrmStart::emptyCaption());
        QVERIFY(h->messages.empty());
    }

    // Button 3 is the one holding the step left at defaults. The paste on 6 reports "Input Error.
    // No.2"; button 6 stays empty and button 3 keeps both its caption and its steps, so a refused
    // paste must write nothing.
    void aRefusedPasteChangesNoCaptionAndKeepsTheCutSource()
    {
        load();
        QTest::mouseClick(button(3), Qt::RightButton);
        trigger(QStringLiteral("MnuCut"));
        QTest::mouseClick(button(6), Qt::RightButton);
        trigger(QStringLiteral("mnuPaste"));
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("Input Error. No.2")});
        QCOMPARE(button(6)->text(), Auto_FrmStart::emptyCaption());
        QCOMPARE(button(3)->text(), QStringLiteral("Three"));
        QCOMPARE(numbersOf(m_file, 3), (QList<int>{1, 2}));
        QVERIFY(numbersOf(m_file, 6).isEmpty());
    }

    // Runs the clipboard test once through Open and once through New.
    void openOrNewEmptiesTheClipboard_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("Open") << true;
        QTest::newRow("New") << false;
    }
    void openOrNewEmptiesTheClipboard()
    {
        QFETCH(bool, open);
        SequenceSelection other;
        QVERIFY(SequenceDbFiles(h->ctx.databases(), folder())
                    .Create_SequenceDb(other, QStringLiteral("Other"))
                    .ok());
        // The other database has its own button 5, so the Open row can check that the cut source
        // in m_file was never written over it.
        appendSteps(other.DbPath, {step(5, 1, QStringLiteral("Other five"))});
        load();
        QTest::mouseClick(button(5), Qt::RightButton);
        trigger(QStringLiteral("MnuCut"));
        QVERIFY(m_screen->clipboardFull());
        if (open) {
            // The queued answer is the reply to the next dialog: the chosen path for Open, the
            // typed name for New.
            h->messages.answer(other.DbPath);
            click(QStringLiteral("CmdOpenFile"));
        } else {
            h->messages.answer(QStringLiteral("Fresh"));
            click(QStringLiteral("CmdMakeNewFile"));
        }
        QVERIFY(!m_screen->clipboardFull());
        QVERIFY(!findControl<QAction>(m_screen.get(), QStringLiteral("mnuPaste"))->isEnabled());
        QTest::mouseClick(button(7), Qt::RightButton);
        // After the database change the paste must do nothing: button 7 stays empty and the now
        // selected database gets no steps under 7.
        trigger(QStringLiteral("mnuPaste"));
        QCOMPARE(button(7)->text(), Auto_FrmStart::emptyCaption());
        QVERIFY(numbersOf(selection().DbPath, 7).isEmpty());
        if (open)
            QCOMPARE(numbersOf(other.DbPath, 5), QList<int>{1});
        // Cutting never removed anything, so m_file keeps steps 1 and 2 under button 5 in both
        // rows.
        QCOMPARE(numbersOf(m_file, 5), (QList<int>{1, 2}));
    }

    void aRunEmptiesTheClipboardWhetherOrNotTheLinkHolds_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("link fails") << false;
        QTest::newRow("link holds") << true;
    }
    // The link check is replaced by a lambda, so both outcomes can be tested without a real
    // setting file. A copy on button 5 enables Paste; the left-click on button 2 must then empty
    // the clipboard and select button 2 with its title whether or not the run happens.
    void aRunEmptiesTheClipboardWhetherOrNotTheLinkHolds()
    {
        QFETCH(bool, linked);
        load();
        m_screen->setLinkCheck([linked] { return linked; });
        QTest::mouseClick(button(5), Qt::RightButton);
        trigger(QStringLiteral("mnuCopy"));
        QVERIFY(findControl<QAction>(m_screen.get(), QStringLiteral("mnuPaste"))->isEnabled());

        QTest::mouseClick(button(2), Qt::LeftButton);
        QVERIFY(!m_screen->clipboardFull());
        QVERIFY(!findControl<QAction>(m_screen.get(), QStringLiteral("mnuPaste"))->isEnabled());
        // The run hook is reached only when the link holds.
        QCOMPARE(m_runs, linked ? 1 : 0);
        QCOMPARE(selection().CurrentButNo, 2);
        QCOMPARE(selection().CurrentTitle, QStringLiteral("Two"));
        // The run found AtWork made and empty; it is gone once the run has ended.
        if (linked)
            QCOMPARE(m_atWorkDuringRun, QStringLiteral("empty"));
        Result<RecordDatabase> db = RecordDatabase::open(m_file, Password);
        // The check expects AtWork to remain in the file when the link fails and to be gone once a
        // run has ended.
        QCOMPARE(db->hasTable(QStringLiteral("AtWork")), !linked);
        QVERIFY(h->messages.empty());
    }

    void theLinkCheckOfTheProgramGuardsTheRun()
    {
        // No setLinkCheck call here, so the screen's own link check decides.
        load(); // no setting file is chosen: the link check fails without running
        QTest::mouseClick(button(1), Qt::LeftButton);
        QCOMPARE(m_runs, 0);
    }

    // Each row gives the typed name or a cancel, then the second message's text and title. Empty,
    // blank and cancelled input share one message; an existing model name and a path share the
    // input-error title, the path's text coming from plainFileNameError.
    void newRefusesAnEmptyOrUnusableName_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString failed = QStringLiteral("The file was failed.");
        const QString uninput = QStringLiteral("Data uninput or Cancel");
        QTest::newRow("empty") << false << QString() << failed << uninput;
        QTest::newRow("blanks") << false << QStringLiteral("  ") << failed << uninput;
        QTest::newRow("cancelled") << true << QString() << failed << uninput;
        QTest::newRow("exists") << false << Model
                                << QStringLiteral(
                                       "The file already exists. Put the file name again again.")
                                << QStringLiteral("File name input error");
        QTest::newRow("a path") << false << QStringLiteral("../Escaped")
                                << plainFileNameError(QStringLiteral("../Escaped"))
                                << QStringLiteral("File name input error");
    }
    // Every row must show exactly the prompt and one refusal, leave only VC-A100.adb in the
    // folder, create nothing outside it, keep the existing file's bytes and keep m_file selected.
    void newRefusesAnEmptyOrUnusableName()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, title);
        load();
        // Taken before the click so the "exists" row can prove the model's file was not
        // overwritten.
        const QByteArray before = h->home.read(QStringLiteral("Model/AutoAdj/VC-A100.adb"));
        if (cancel)
            h->messages.cancelNextInput();
        else
            h->messages.answer(name);
        click(QStringLiteral("CmdMakeNewFile"));
        QCOMPARE(h->messages.calls().size(), 2);
        QCOMPARE(h->messages.calls().at(0).text,
                 QStringLiteral("Please input the name data base."));
        QCOMPARE(h->messages.calls().at(0).title, QStringLiteral("Title of new file"));
        QCOMPARE(h->messages.calls().at(1).text, message);
        QCOMPARE(h->messages.calls().at(1).title, title);
        QCOMPARE(h->messages.calls().at(1).icon, MsgIcon::Exclamation);
        QCOMPARE(QDir(folder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("VC-A100.adb")});
        QVERIFY(!QFileInfo::exists(h->home.file(QStringLiteral("Model/Escaped.adb"))));
        QCOMPARE(h->home.read(QStringLiteral("Model/AutoAdj/VC-A100.adb")), before);
        QCOMPARE(selection().DbPath, m_file);
    }

    void newTellsAFileTheEngineCannotMake_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 2;
        QTest::newRow("Japanese") << 1;
    }
    void newTellsAFileTheEngineCannotMake()
    {
        QFETCH(int, language);
        // The expected message and title are looked up in the text table for the same language the
        // screen uses.
        h->ctx.selection.Language = language;
        // Someone's .mdb of the same name: the engine cannot make the new file over it.
        h->home.write(QStringLiteral("Model/AutoAdj/Other.mdb"), "someone's file");
        load();
        h->messages.clear();
        h->messages.answer(QStringLiteral("Other"));
        click(QStringLiteral("CmdMakeNewFile"));
        QCOMPARE(h->messages.calls().size(), 2);
        const test::MessageCall &told = h->messages.calls().at(1);
        QCOMPARE(told.text, text(language, 3107, 0));
        QCOMPARE(told.title, text(language, 3108, 0));
        QCOMPARE(told.icon, MsgIcon::Exclamation);
        // The refusal must leave the .mdb's bytes as they were, create no Other.adb, and keep
        // m_file selected with its captions.
        QCOMPARE(told.buttons, MsgButtons::Ok);
        QCOMPARE(h->home.read(QStringLiteral("Model/AutoAdj/Other.mdb")), "someone's file");
        QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("Other.adb")));
        QCOMPARE(selection().DbPath, m_file);
        QCOMPARE(button(1)->text(), QStringLiteral("One"));
    }

    // New is clicked from page 2 to show that a made database always comes up on page 1, empty,
    // and becomes the selected DbPath.
    void newMakesAnEmptyDatabaseOnPageOne()
    {
        load();
        click(QStringLiteral("CmdPage_1"));
        h->messages.answer(QStringLiteral("Fresh"));
        click(QStringLiteral("CmdMakeNewFile"));
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("The file was made.")});
        QCOMPARE(findControl<QLabel>(m_screen.get(), QStringLiteral("LblMdlName"))->text(),
                 QStringLiteral("Model'Fresh'"));
        QCOMPARE(pageLabel(), QStringLiteral("Page No.1"));
        QCOMPARE(captions(), QStringList(12, Auto_FrmStart::emptyCaption()));
        QCOMPARE(selection().DbPath, folder() + QStringLiteral("Fresh.adb"));
    }

    void openPreparesTheChosenDatabaseAndHoldsClicksBackAMoment()
    {
        load();
        click(QStringLiteral("CmdPage_1"));
        const QString legacy = folder() + QStringLiteral("Legacy.adb");
        {
            // The legacy file has an empty password and a table named Legacy, not Main; after Open
            // the selection's SequenceTable is Main and button 2 still shows the old step.
            Result<RecordDatabase> db = RecordDatabase::create(legacy, QString());
            QVERIFY(db->createTable(sequencedb::tableDef(QStringLiteral("Legacy"))).ok());
            Result<Recordset> rows = db->openTable(QStringLiteral("Legacy"));
            QVERIFY(rows->addNew().ok());
            QVERIFY(sequencedb::writeStep(*rows, step(2, 1, QStringLiteral("Old two"))).ok());
            QVERIFY(rows->update().ok());
        }
        h->messages.answer(legacy);
        click(QStringLiteral("CmdOpenFile"));
        // The open dialog is offered the sequence folder, the model name as file name and an .adb
        // filter.
        const test::MessageCall &dialog = h->messages.calls().first();
        QCOMPARE(dialog.kind, test::MessageCall::Kind::OpenFile);
        QCOMPARE(dialog.title, QStringLiteral("The data base open."));
        QCOMPARE(dialog.folder, folder());
        QCOMPARE(dialog.fileName, Model);
        QCOMPARE(dialog.filter, QStringLiteral("Tavrel AutoTest(*.adb)"));
        QCOMPARE(findControl<QLabel>(m_screen.get(), QStringLiteral("LblMdlName"))->text(),
                 QStringLiteral("Model'Legacy'"));
        QCOMPARE(pageLabel(), QStringLiteral("Page No.1"));
        QCOMPARE(button(2)->text(), QStringLiteral("Old two"));
        QCOMPARE(selection().SequenceTable, QStringLiteral("Main"));

        // Right after the dialog the buttons ignore clicks; a second later they answer.
        m_screen->setLinkCheck([] { return true; });
        // Right after the dialog the screen reports busy, and a click then must not run.
        QVERIFY(m_screen->busy());
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(m_runs, 0);
        // QTRY_VERIFY spins the event loop until the screen's timer clears busy, after which the
        // same click runs once.
        QTRY_VERIFY(!m_screen->busy());
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(m_runs, 1);
    }

    // A plain text file with an .adb name must be refused with one message that starts with its
    // native path, under the program title. The previous database is closed too, so all captions
    // are empty, and the file's bytes stay unchanged.
    void openRefusesAFileThatIsNoSequenceDatabase()
    {
        load();
        h->home.write(QStringLiteral("Model/AutoAdj/Notes.adb"), "just text");
        const QString notes = folder() + QStringLiteral("Notes.adb");
        h->messages.answer(notes);
        click(QStringLiteral("CmdOpenFile"));
        QCOMPARE(h->messages.texts().size(), 1);
        const test::MessageCall &told = h->messages.calls().last();
        QVERIFY(told.text.startsWith(QDir::toNativeSeparators(notes)
                                     + QStringLiteral(" is no adjustment sequence database: ")));
        QCOMPARE(told.title, programTitle());
        QCOMPARE(told.icon, MsgIcon::Exclamation);
        QVERIFY(!selection().isOpen());
        QCOMPARE(captions(), QStringList(12, Auto_FrmStart::emptyCaption()));
        QCOMPARE(h->home.read(QStringLiteral("Model/AutoAdj/Notes.adb")), "just text");
    }

    void cancellingOpenChangesNothing()
    {
        load();
        // No answer is queued, so the dialog comes back without a choice; the dialog must be the
        // only message and the selection and captions stay as loaded.
        click(QStringLiteral("CmdOpenFile"));
        QCOMPARE(selection().DbPath, m_file);
        QCOMPARE(button(1)->text(), QStringLiteral("One"));
        QCOMPARE(h->messages.calls().size(), 1);
    }

    // The edit hook checks it is given the screen as owner and sees button 5 selected, then writes
    // a new title into the shared selection and starts the screen's second timer. The earlier copy
    // proves MnuHen empties the clipboard.
    void editOpensTheHookedEditorAndTakesBackItsTitle()
    {
        load();
        int edits = 0;
        m_screen->setEditHook([this, &edits](QWidget *owner) {
            QCOMPARE(owner, m_screen.get());
            QCOMPARE(selection().CurrentTitle, QStringLiteral("Five"));
            ++edits;
            selection().CurrentTitle = QStringLiteral("Five edited");
            m_screen->startTimer2();
        });
        QTest::mouseClick(button(5), Qt::RightButton);
        trigger(QStringLiteral("mnuCopy"));
        QTest::mouseClick(button(5), Qt::RightButton);
        QVERIFY(findControl<QAction>(m_screen.get(), QStringLiteral("MnuHen"))->isEnabled());
        trigger(QStringLiteral("MnuHen"));
        QVERIFY(!m_screen->clipboardFull());
        // QTRY waits because the hook is reached through the event loop rather than inside
        // trigger.
        QTRY_COMPARE(edits, 1);
        QCOMPARE(button(5)->text(), QStringLiteral("Five edited"));
        // AtWork is also dropped only after the edit has returned, so this check polls too.
        QTRY_VERIFY(!RecordDatabase::open(m_file, Password)->hasTable(QStringLiteral("AtWork")));
    }

    void toMenuLeavesTheScreen()
    {
        load();
        // CmdExit must emit returnedToMenu exactly once; the tooltip text ends with a space.
        QSignalSpy left(m_screen.get(), &Auto_FrmStart::returnedToMenu);
        click(QStringLiteral("CmdExit"));
        QCOMPARE(left.count(), 1);
        QCOMPARE(findControl<QPushButton>(m_screen.get(), QStringLiteral("CmdExit"))->toolTip(),
                 QStringLiteral("Return to the menu. "));
    }

private:
    // Builds a new screen on each call and installs the run hook before the screen's load. The
    // hook opens m_file itself, so runs are only checked against the model's own database.
    void load()
    {
        m_screen = std::make_unique<Auto_FrmStart>(h->ctx);
        m_screen->setRunHook([this](QWidget *) {
            ++m_runs;
            Result<RecordDatabase> db = RecordDatabase::open(m_file, Password);
            Result<Recordset> work = db->openTable(QStringLiteral("AtWork"));
            // AtWork is "missing" when it cannot be opened, "empty" with no records and "rows"
            // otherwise.
            m_atWorkDuringRun = !work ? QStringLiteral("missing")
                                : work->recordCount() == 0 ? QStringLiteral("empty")
                                                           : QStringLiteral("rows");
        });
        m_screen->load();
    }

    // Paths are built as folder() plus a file name and compared with DbPath, so the tests rely on
    // this folder ending with a separator.
    QString folder() const { return sequenceDbFolder(h->home.file(QStringLiteral("Model"))); }
    // A reference into the harness context that the screen also uses, so writes here, as in the
    // edit hook, reach the screen.
    SequenceSelection &selection() const { return h->ctx.sequenceSelection; }
    QList<int> numbersOf(const QString &file, int butNo) const
    {
        return ::numbersOf(h->ctx.databases(), file, butNo);
    }

    // The index is the position 1 to 12 on the shown page, not the absolute button number.
    QPushButton *button(int index) const
    {
        return findControl<QPushButton>(m_screen.get(), QStringLiteral("CmdButton_%1").arg(index));
    }
    // Captions in position order, for comparing a whole page at once.
    QStringList captions() const
    {
        QStringList texts;
        for (int i = 1; i <= 12; ++i)
            texts << button(i)->text();
        return texts;
    }
    QString pageLabel() const
    {
        return findControl<QLabel>(m_screen.get(), QStringLiteral("LblPage"))->text();
    }
    // Left-clicks a named push button, the way a user would.
    void click(const QString &name) const
    {
        QTest::mouseClick(findControl<QPushButton>(m_screen.get(), name), Qt::LeftButton);
    }
    // Fires the action directly, without the popup menu having to be open.
    void trigger(const QString &name) const
    {
        findControl<QAction>(m_screen.get(), name)->trigger();
    }

    // Owns the context, messages and home folder; it must outlive the screen.
    std::unique_ptr<ScreenHarness> h;
    std::unique_ptr<Auto_FrmStart> m_screen;
    // Path of the model's database made in init.
    QString m_file;
    // Counts calls to the run hook; init resets it.
    int m_runs = 0;
    // What the run hook last found in AtWork.
    QString m_atWorkDuringRun;
};

// Runs every private slot as a test, calling init before and cleanup after each, and once per data
// row where a _data slot exists.
QTEST_MAIN(TestAutoFrmStart)
#include "tst_auto_frmstart.moc"
