/*
 * Tests for the model-setting editor screen: they drive its controls and check what it shows, what
 * it writes to disk and which messages it raises. Each test gets a fresh ScreenHarness in init,
 * which builds a data-screen home folder and records every message box. openEditor sets the
 * language in the harness context, shows the screen and makes it the owner for control lookups.
 * Answers and file paths queued on the harness messages before an action stand in for the user's
 * replies. Tests then read back the boxes, the write-enable list, the focused control and files
 * under the home folder.
 */
#include "gui/editors/cyo_frmsetcfg.h"

#include "core/modelcfg/modelsession.h"
#include "gui/editors/cyo_frmsetdir2.h"

#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

namespace {

// A setting file with no sub-page section. openReplacesTheSubPageSwitchOfTheModelBefore opens it
// after a file that has one and expects a save to write it back byte for byte.
const QByteArray withoutSubPages =
    "Version=3.1\r\nNo1,LMN\r\nNo2,02\r\n02:00-FF\r\nNo4,1\r\n2:20:AA\r\nNo10,7.40.1\r\n";

} // namespace

// Test fixture. The get lookups from ScreenControls resolve object names against controlsOwner,
// which is the editor opened last.
class TestCyoFrmSetCfg : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionsInBothLanguages_data();
    void captionsInBothLanguages();
    void typingMovesOnAndFillsTheBoxes();
    void keyFiltersAndPastedText();
    void addTwiceBeepsAndChangeAndDeleteNeedASelection();
    void subPageFrameFollowsTheSubPageBoxes();
    void everySaveChecksTheSubPageSwitch_data();
    void everySaveChecksTheSubPageSwitch();
    void refusalsPutTheFocusOnTheFieldToFix_data();
    void refusalsPutTheFocusOnTheFieldToFix();
    void openThenSaveWritesTheOpenedFile();
    void openReplacesTheSubPageSwitchOfTheModelBefore();
    void openAsksBeforeOverwritingWhatWasEntered();
    void openAfterACancelledOrFailedSaveKeepsWhatWasEntered_data();
    void openAfterACancelledOrFailedSaveKeepsWhatWasEntered();
    void failedSaveIsToldNotUpdated();
    void openTellsWhatItDidNotTake();
    void leavingWithCheckedPagesAsks();

private:
    // Language 2 gives English captions and 1 gives Japanese, as captionsInBothLanguages checks.
    // It is set before make, so the screen is built with it. The window is made active so that key
    // clicks and focus checks reach it.
    Cyo_FrmSetCfg &openEditor(int language = 2)
    {
        m_h->ctx.selection.Language = language;
        Cyo_FrmSetCfg &screen = m_h->make<Cyo_FrmSetCfg>();
        screen.show();
        QApplication::setActiveWindow(&screen);
        (void)QTest::qWaitForWindowActive(&screen);
        // Later get lookups resolve against this screen, so a second openEditor in one test
        // redirects them to the new one.
        m_screen = &screen;
        return screen;
    }
    void click(const QString &name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    void trigger(const QString &name) { get<QAction>(name)->trigger(); }
    // Focus is given first, because the boxes move focus on as they fill and the tests check where
    // it lands.
    void type(const QString &box, const QString &text)
    {
        get(box)->setFocus();
        QTest::keyClicks(get(box), text);
    }
    /// A complete model: name, page 0, one write-enable entry.
    void enterCompleteModel(const QString &model)
    {
        get(QStringLiteral("TxtModelName"))->setText(model);
        // Checking page 0 and adding the entry 0:F0:5A through Command4 is enough for every save
        // route to pass the page and write-enable checks.
        get<QCheckBox>(QStringLiteral("ChkPage_0"))->setChecked(true);
        get(QStringLiteral("Text3"))->setText(QStringLiteral("0"));
        get(QStringLiteral("Text4"))->setText(QStringLiteral("F0"));
        get(QStringLiteral("Text5"))->setText(QStringLiteral("5A"));
        click(QStringLiteral("Command4"));
    }
    // Returns an empty string when no widget has focus, so comparing against an expected name
    // fails plainly instead of crashing.
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                           : QString();
    }
    // Each item is the Text3, Text4 and Text5 values joined by colons. For example, 1, 10 and 55
    // list as 1:10:55.
    QStringList listed()
    {
        QStringList items;
        auto *list = get<QListWidget>(QStringLiteral("List2"));
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // Recreated for each test, so files, queued answers and recorded messages never carry over
    // between tests.
    std::unique_ptr<ScreenHarness> m_h;
    // Borrowed from the harness that made it. cleanup forgets it once the harness is gone.
    Cyo_FrmSetCfg *m_screen = nullptr;

protected:
    const QObject *controlsOwner() const override { return m_screen; }
};

void TestCyoFrmSetCfg::init()
{
    m_h = std::make_unique<ScreenHarness>();
    // Lays down the Model folder that later tests open and count.
    // refusalsPutTheFocusOnTheFieldToFix expects exactly six folders there.
    m_h->buildDataScreenHome();
}

void TestCyoFrmSetCfg::cleanup()
{
    // The harness goes first; the screen pointer is only cleared afterwards, never used.
    m_h.reset();
    m_screen = nullptr;
}

// The columns hold five control captions and five menu texts, in the order the test reads them.
void TestCyoFrmSetCfg::captionsInBothLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions"); // Label2, Frame1, ChkPage_15, Command4, Command7
    QTest::addColumn<QStringList>("menu");     // Open, Save, Save As, Data Clear, To Menu
    QTest::newRow("English") << 2
                             << QStringList{"1.Input the model name.", "3.Check the page used.",
                                            "PageF", "Add", "To menu"}
                             << QStringList{"Open", "Save", "Save As...", "Data Clear",
                                            "To menu"};
    QTest::newRow("Japanese") << 1
                              << QStringList{"1.機種名を入力して下さい。",
                                             "3.使用Pageをﾁｪｯｸして下さい。", "PageF", "追加",
                                             "ﾒﾆｭｰへ"}
                              << QStringList{"開く", "保存", "名前を付けて保存...", "ﾃﾞｰﾀｸﾘｱ",
                                             "ﾒﾆｭｰへ"};
}

void TestCyoFrmSetCfg::captionsInBothLanguages()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, menu);
    openEditor(language);
    QCOMPARE(get<QLabel>(QStringLiteral("Label2"))->text(), captions.at(0));
    QCOMPARE(get<QGroupBox>(QStringLiteral("Frame1"))->title(), captions.at(1));
    QCOMPARE(get<QCheckBox>(QStringLiteral("ChkPage_15"))->text(), captions.at(2));
    QCOMPARE(get<QPushButton>(QStringLiteral("Command4"))->text(), captions.at(3));
    QCOMPARE(get<QPushButton>(QStringLiteral("Command7"))->text(), captions.at(4));
    // Page boxes are captioned in hex: box 15 reads PageF, box 16 reads Page17 and box 23 reads
    // Page1F. These captions are the same in both languages.
    QCOMPARE(get<QCheckBox>(QStringLiteral("ChkPage_16"))->text(), QStringLiteral("Page17"));
    QCOMPARE(get<QCheckBox>(QStringLiteral("ChkPage_23"))->text(), QStringLiteral("Page1F"));
    const QStringList actions = {"MnuCload", "MnuCsave", "MnuCname", "MnuCclr", "MnuCend"};
    for (int i = 0; i < actions.size(); ++i)
        QCOMPARE(get<QAction>(actions.at(i))->text(), menu.at(i));
    // Frame4, the sub-page frame, starts hidden because no box from 16 up is checked.
    QVERIFY(!get<QGroupBox>(QStringLiteral("Frame4"))->isVisible());
}

void TestCyoFrmSetCfg::typingMovesOnAndFillsTheBoxes()
{
    openEditor();
    type(QStringLiteral("TxtModelName"), QStringLiteral("KQZ"));
    // Return in the name box moves focus to Text7.
    QTest::keyClick(get(QStringLiteral("TxtModelName")), Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("Text7"));
    // One character fills Text7. It is upper-cased and focus jumps to Text8 without a key press.
    QTest::keyClicks(get(QStringLiteral("Text7")), QStringLiteral("a"));
    QCOMPARE(get(QStringLiteral("Text7"))->text(), QStringLiteral("A"));
    QCOMPARE(focused(), QStringLiteral("Text8"));
    QTest::keyClicks(get(QStringLiteral("Text8")), QStringLiteral("f"));
    // Return after a single digit pads Text8 to two digits: f becomes 0F, and focus goes to Text9.
    QTest::keyClick(get(QStringLiteral("Text8")), Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("Text9"));
    QCOMPARE(get(QStringLiteral("Text8"))->text(), QStringLiteral("0F"));
    QTest::keyClicks(get(QStringLiteral("Text9")), QStringLiteral("8x5"));
    QCOMPARE(get(QStringLiteral("Text9"))->text(), QStringLiteral("5"));
    QCOMPARE(focused(), QStringLiteral("ChkPage_0"));
    // Return on a page box checks it.
    QTest::keyClick(get<QCheckBox>(QStringLiteral("ChkPage_0")), Qt::Key_Return);
    QVERIFY(get<QCheckBox>(QStringLiteral("ChkPage_0"))->isChecked());

    // Text3 moves on after one character and Text4 after two, with no Return needed.
    type(QStringLiteral("Text3"), QStringLiteral("1"));
    QCOMPARE(focused(), QStringLiteral("Text4"));
    QTest::keyClicks(get(QStringLiteral("Text4")), QStringLiteral("1f"));
    QCOMPARE(focused(), QStringLiteral("Text5"));
    QTest::keyClicks(get(QStringLiteral("Text5")), QStringLiteral("5"));
    // Return pads Text5 to 05 and focuses the Add button. Return there adds the entry, clears the
    // boxes and sends focus back to Text3 for the next entry.
    QTest::keyClick(get(QStringLiteral("Text5")), Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("Command4"));
    QCOMPARE(get(QStringLiteral("Text5"))->text(), QStringLiteral("05"));
    QTest::keyClick(get<QPushButton>(QStringLiteral("Command4")), Qt::Key_Return);
    QCOMPARE(listed(), QStringList{QStringLiteral("1:1F:05")});
    QCOMPARE(focused(), QStringLiteral("Text3"));
    QVERIFY(get(QStringLiteral("Text4"))->text().isEmpty());

    // Focus selects the whole text, so typing replaces it.
    get(QStringLiteral("TxtModelName"))->setFocus();
    // QTRY_COMPARE keeps retrying until the select-all shows up, rather than checking once right
    // after setFocus.
    QTRY_COMPARE(get(QStringLiteral("TxtModelName"))->selectedText(), QStringLiteral("KQZ"));
    // None of this input raised a message box.
    QVERIFY(m_h->messages.empty());
}

void TestCyoFrmSetCfg::keyFiltersAndPastedText()
{
    openEditor();
    // The sub page boxes beep at anything that is no hex digit.
    type(QStringLiteral("txtSubPage_0"), QStringLiteral("g"));
    // The g costs one beep.
    QCOMPARE(m_h->messages.beeps(), 1);
    get(QStringLiteral("txtSubPage_0"))->clear();
    // From a Z1, the a is upper-cased and kept, the space and the Z each beep, and the 1 is kept.
    // The box holds A1 and the beep count reaches 3.
    QTest::keyClicks(get(QStringLiteral("txtSubPage_0")), QStringLiteral("a Z1"));
    QCOMPARE(get(QStringLiteral("txtSubPage_0"))->text(), QStringLiteral("A1"));
    QCOMPARE(m_h->messages.beeps(), 3);

    // Write-enable boxes take hex only, typed or pasted.
    type(QStringLiteral("Text4"), QStringLiteral("zq"));
    QVERIFY(get(QStringLiteral("Text4"))->text().isEmpty());
    // A paste containing any non-hex character is dropped whole, so 5Z and +1 leave the box empty.
    // 5a is kept and upper-cased.
    for (const auto &[pasted, kept] : QList<std::pair<QString, QString>>{
             {QStringLiteral("5Z"), QString()}, {QStringLiteral("+1"), QString()},
             {QStringLiteral("5a"), QStringLiteral("5A")}}) {
        get(QStringLiteral("Text5"))->clear();
        QApplication::clipboard()->setText(pasted);
        get(QStringLiteral("Text5"))->paste();
        QCOMPARE(get(QStringLiteral("Text5"))->text(), kept);
    }
    QCOMPARE(m_h->messages.beeps(), 3);
}

void TestCyoFrmSetCfg::addTwiceBeepsAndChangeAndDeleteNeedASelection()
{
    openEditor();
    get(QStringLiteral("Text3"))->setText(QStringLiteral("1"));
    get(QStringLiteral("Text4"))->setText(QStringLiteral("10"));
    get(QStringLiteral("Text5"))->setText(QStringLiteral("55"));
    // Adding the same three values a second time beeps once, shows no message and keeps a single
    // list entry.
    click(QStringLiteral("Command4"));
    click(QStringLiteral("Command4"));
    QCOMPARE(m_h->messages.beeps(), 1);
    QVERIFY(m_h->messages.empty());
    QCOMPARE(listed(), QStringList{QStringLiteral("1:10:55")});

    // A new page is new input: incomplete, it is refused with the warning.
    type(QStringLiteral("Text3"), QStringLiteral("2"));
    click(QStringLiteral("Command4"));
    QCOMPARE(m_h->messages.texts(), QStringList{QStringLiteral("Data is not correctly input.")});
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Exclamation);
    QCOMPARE(focused(), QStringLiteral("Text3"));

    m_h->messages.clear();
    // Command5 and Command6 with no row selected each refuse with their own message, and the list
    // is untouched. The trailing space belongs to the expected text.
    click(QStringLiteral("Command5"));
    click(QStringLiteral("Command6"));
    QCOMPARE(m_h->messages.texts(),
             (QStringList{"Please select the data which wants to change from the list. ",
                          "Please select the data which wants to delete from the list. "}));
    QCOMPARE(listed().size(), 1);

    // Change, by double click: the entry goes back into the boxes and can be added again.
    auto *list = get<QListWidget>(QStringLiteral("List2"));
    // The single click selects the row. The double click then moves its values back into the three
    // boxes and removes the row from the list.
    const QPoint item = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
    QCOMPARE(get(QStringLiteral("Text3"))->text(), QStringLiteral("1"));
    QCOMPARE(get(QStringLiteral("Text4"))->text(), QStringLiteral("10"));
    QCOMPARE(get(QStringLiteral("Text5"))->text(), QStringLiteral("55"));
    QVERIFY(listed().isEmpty());
    get(QStringLiteral("Text5"))->setText(QStringLiteral("AA"));
    click(QStringLiteral("Command4"));
    QCOMPARE(listed(), QStringList{QStringLiteral("1:10:AA")});

    // Delete removes the selected row without asking: the message count stays at the two earlier
    // warnings.
    list->setCurrentRow(0);
    click(QStringLiteral("Command6"));
    QVERIFY(listed().isEmpty());
    QCOMPARE(m_h->messages.calls().size(), 2);
}

void TestCyoFrmSetCfg::subPageFrameFollowsTheSubPageBoxes()
{
    openEditor();
    auto *frame = get<QGroupBox>(QStringLiteral("Frame4"));
    // Box 5 is below 16, so checking it leaves Frame4 hidden.
    QTest::mouseClick(get<QCheckBox>(QStringLiteral("ChkPage_5")), Qt::LeftButton);
    QVERIFY(!frame->isVisible());
    // Frame4 shows while any box from 16 up is checked and hides only once the last of them is
    // cleared. txtSubPage_1 reads 10 once the frame appears.
    QTest::mouseClick(get<QCheckBox>(QStringLiteral("ChkPage_16")), Qt::LeftButton);
    QTest::mouseClick(get<QCheckBox>(QStringLiteral("ChkPage_23")), Qt::LeftButton);
    QVERIFY(frame->isVisible());
    QCOMPARE(get(QStringLiteral("txtSubPage_1"))->text(), QStringLiteral("10"));
    QTest::mouseClick(get<QCheckBox>(QStringLiteral("ChkPage_16")), Qt::LeftButton);
    QVERIFY(frame->isVisible());
    QTest::mouseClick(get<QCheckBox>(QStringLiteral("ChkPage_23")), Qt::LeftButton);
    QVERIFY(!frame->isVisible());
}

void TestCyoFrmSetCfg::everySaveChecksTheSubPageSwitch_data()
{
    // Each row names one of the three save routes.
    QTest::addColumn<QString>("how");
    QTest::newRow("SAVE button") << "CmdSave";
    QTest::newRow("Save menu") << "MnuCsave";
    QTest::newRow("Save As menu") << "MnuCname";
}

void TestCyoFrmSetCfg::everySaveChecksTheSubPageSwitch()
{
    QFETCH(QString, how);
    openEditor();
    enterCompleteModel(QStringLiteral("KQZ"));
    // Box 16 turns the sub-page switch on. One value is left one digit long and another is
    // emptied, so the save must stop at the empty one.
    get<QCheckBox>(QStringLiteral("ChkPage_16"))->setChecked(true);
    get(QStringLiteral("txtSubPage_0"))->setText(QStringLiteral("F"));
    get(QStringLiteral("txtSubPage_2"))->clear();
    // Names starting with Cmd are buttons; the Mnu names are menu actions.
    if (how.startsWith(QLatin1String("Cmd")))
        click(how);
    else
        trigger(how);
    QCOMPARE(m_h->messages.texts(),
             QStringList{QStringLiteral("You must Provide ALL Sub Page Data")});
    QCOMPARE(m_h->lastMessage().title, QStringLiteral("Sub Page Data Missing"));
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Critical);
    // Focus lands on the emptied sub-page box. The one-digit box is still padded even though the
    // save was refused.
    QCOMPARE(focused(), QStringLiteral("txtSubPage_2"));
    // A one-digit value got its leading "0".
    QCOMPARE(get(QStringLiteral("txtSubPage_0"))->text(), QStringLiteral("0F"));
}

void TestCyoFrmSetCfg::refusalsPutTheFocusOnTheFieldToFix_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("pages");
    // entry says whether enterCompleteModel runs first. The row's name and checked pages then
    // replace whatever it set.
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no model name") << "" << QList<int>{0} << true << "Input the model name."
                                   << "TxtModelName";
    QTest::newRow("a path for a name")
        << "../KQZ" << QList<int>{0} << true
        << "\"../KQZ\" cannot be used as a name. Use a single name without \"/\", \"\\\", "
           "\":\" and not \".\" or \"..\"."
        << "TxtModelName";
    // Box 17 alone is no use page, so the page check refuses and focus goes to page box 0.
    QTest::newRow("sub page only") << "KQZ" << QList<int>{17} << true
                                   << "Check the use page, and input the range of the use "
                                      "address."
                                   << "ChkPage_0";
    // Seventeen checked boxes are more than the 16 tabs the data screen can show.
    QTest::newRow("17 pages") << "KQZ"
                              << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                            15, 16}
                              << true
                              << "17 pages are checked. The data screen shows 16 pages at most."
                              << "ChkPage_0";
    QTest::newRow("no write enable") << "KQZ" << QList<int>{0} << false
                                     << "Write enable is not input." << "Text3";
}

void TestCyoFrmSetCfg::refusalsPutTheFocusOnTheFieldToFix()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, pages);
    QFETCH(bool, entry);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    openEditor();
    // enterCompleteModel sets its own name and page 0. The next two lines override both with the
    // row's values.
    if (entry)
        enterCompleteModel(model);
    get(QStringLiteral("TxtModelName"))->setText(model);
    get<QCheckBox>(QStringLiteral("ChkPage_0"))->setChecked(false);
    for (int box : pages)
        get<QCheckBox>(QStringLiteral("ChkPage_%1").arg(box))->setChecked(true);
    get(QStringLiteral("TxtModelName"))->setFocus();
    // Save As is the route tried. The refusal is the only message raised, so no dialog follows it.
    trigger(QStringLiteral("MnuCname"));
    QCOMPARE(m_h->messages.texts(), QStringList{message});
    QCOMPARE(focused(), focus);
    QCOMPARE(QDir(m_h->home.file(QStringLiteral("Model"))).entryList(QDir::Dirs
                                                                      | QDir::NoDotAndDotDot)
                 .size(),
             6); // KQZ, LMN and the four shared folders: nothing made
}

void TestCyoFrmSetCfg::openThenSaveWritesTheOpenedFile()
{
    const QString path = m_h->home.file(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"));
    openEditor();
    // The queued path answers the open-file dialog.
    m_h->messages.answer(path);
    click(QStringLiteral("CmdOpen"));
    QCOMPARE(m_h->messages.calls().size(), 1);
    QCOMPARE(m_h->lastMessage().kind, test::MessageCall::Kind::OpenFile);
    // The open-file dialog starts in the context's model root.
    QCOMPARE(m_h->lastMessage().folder, m_h->ctx.modelRoot());
    QCOMPARE(get(QStringLiteral("TxtModelName"))->text(), QStringLiteral("KQZ"));
    QCOMPARE(get<QLabel>(QStringLiteral("Label3"))->text(),
             QStringLiteral("(System :NTSC ,  Dest:J)"));
    // Boxes 0, 1, 10 and 16 come checked from the file; every other box is clear.
    for (int box = 0; box < 24; ++box) {
        QCOMPARE(get<QCheckBox>(QStringLiteral("ChkPage_%1").arg(box))->isChecked(),
                 box == 0 || box == 1 || box == 10 || box == 16);
    }
    QCOMPARE(listed(), QStringList{QStringLiteral("1:10:55")});
    QVERIFY(get<QGroupBox>(QStringLiteral("Frame4"))->isVisible());
    QStringList switchValues;
    for (int i = 0; i < 4; ++i)
        switchValues << get(QStringLiteral("txtSubPage_%1").arg(i))->text();
    // The four sub-page boxes come back two digits each.
    QCOMPARE(switchValues, (QStringList{"0F", "F0", "01", "00"}));

    get<QCheckBox>(QStringLiteral("ChkPage_5"))->setChecked(true);
    m_h->messages.clear();
    trigger(QStringLiteral("MnuCsave"));
    QCOMPARE(m_h->messages.texts(),
             (QStringList{"ram page line = 00.01.05", "File was updated."}));
    // The written file lists boxes 0, 1 and 5 as 00.01.05 under No2 and boxes 10 and 16 as 0A.17
    // under No3. Each page is followed by its 00-FF line.
    QCOMPARE(m_h->home.read(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg")),
             QByteArray("Version=3.1\r\nNo1,KQZ\r\nNo2,00.01.05\r\n00:00-FF\r\n01:00-FF\r\n"
                        "05:00-FF\r\nNo3,0A.17\r\n0A:00-FF\r\n17:00-FF\r\nNo4,1\r\n1:10:55\r\n"
                        "No5,0F,F0,01:00\r\nNo10,..\r\n"));
    // The data screen takes the file.
    ModelSession session;
    // A ModelSession loads the saved file, with one tab per checked box in box order.
    QVERIFY(session.load(path).ok());
    QCOMPARE(session.tabPageTexts(), (QStringList{"0", "1", "5", "A", "17"}));
}

void TestCyoFrmSetCfg::openReplacesTheSubPageSwitchOfTheModelBefore()
{
    // LMN gets a setting file without sub pages under destination E-1.
    m_h->addDestination(QStringLiteral("LMN"), QStringLiteral("PAL"), QStringLiteral("E-1"),
                        withoutSubPages);
    openEditor();
    m_h->messages.answer(m_h->home.file(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg")));
    click(QStringLiteral("CmdOpen"));
    get(QStringLiteral("txtSubPage_0"))->setText(QStringLiteral("EE"));
    // Open asks first: No goes on without saving.
    m_h->messages.answer(MsgResult::No);
    m_h->messages.answer(m_h->home.file(QStringLiteral("Model/LMN/PAL/E-1/LMN-E-1.cfg")));
    trigger(QStringLiteral("MnuCload"));
    QCOMPARE(get(QStringLiteral("TxtModelName"))->text(), QStringLiteral("LMN"));
    QCOMPARE(get<QLabel>(QStringLiteral("Label3"))->text(),
             QStringLiteral("(System :PAL ,  Dest:E-1)"));
    // Opening a file without sub pages clears box 16, hides Frame4 and resets the sub-page boxes
    // to 00. Nothing of KQZ's switch or of the typed EE carries over.
    QVERIFY(!get<QCheckBox>(QStringLiteral("ChkPage_16"))->isChecked());
    QVERIFY(!get<QGroupBox>(QStringLiteral("Frame4"))->isVisible());
    QCOMPARE(get(QStringLiteral("txtSubPage_0"))->text(), QStringLiteral("00"));
    QCOMPARE(get(QStringLiteral("Text7"))->text(), QStringLiteral("7"));
    QCOMPARE(get(QStringLiteral("Text8"))->text(), QStringLiteral("40"));
    QCOMPARE(get(QStringLiteral("Text9"))->text(), QStringLiteral("1"));

    // Saved under the destination with "-", not as model "LMN-E" for destination "1".
    m_h->messages.clear();
    trigger(QStringLiteral("MnuCsave"));
    // Unchanged content goes back byte for byte, and the reported page line is just 02.
    QCOMPARE(m_h->messages.texts(), (QStringList{"ram page line = 02", "File was updated."}));
    QCOMPARE(m_h->home.read(QStringLiteral("Model/LMN/PAL/E-1/LMN-E-1.cfg")), withoutSubPages);
}

void TestCyoFrmSetCfg::openAsksBeforeOverwritingWhatWasEntered()
{
    openEditor();
    enterCompleteModel(QStringLiteral("NEW"));
    // Cancel on the overwrite question stops the open before any file dialog appears.
    m_h->messages.answer(MsgResult::Cancel);
    click(QStringLiteral("CmdOpen"));
    QCOMPARE(m_h->messages.texts(), QStringList{QStringLiteral("Can I overwrite?")});
    QCOMPARE(m_h->lastMessage().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Exclamation);
    QCOMPARE(m_h->messages.calls().size(), 1); // no file dialog

    // Yes saves first through the save-as dialog, then opens.
    m_h->messages.clear();
    m_h->messages.answer(MsgResult::Yes);
    // The save-as dialog is driven from this callback while it is shown. Ticking Check1_1 and
    // pressing Command1 saves, which makes NEW-U2.cfg under NTSC.
    ScreenHarness::whenDialogShown<Cyo_FrmSetDir2>([](Cyo_FrmSetDir2 *dialog) {
        ScreenHarness::control<QCheckBox>(dialog, QStringLiteral("Check1_1"))->setChecked(true);
        QTest::mouseClick(
            ScreenHarness::control<QPushButton>(dialog, QStringLiteral("Command1")),
            Qt::LeftButton);
    });
    // Answers are used in the order the screen asks: the two save notices, then the open-file
    // path.
    m_h->messages.answer(MsgResult::Ok); // "ram page line"
    m_h->messages.answer(MsgResult::Ok); // "File was made."
    // The open-file dialog only gets this path after the save has finished.
    m_h->messages.answer(m_h->home.file(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg")));
    click(QStringLiteral("CmdOpen"));
    QCOMPARE(m_h->messages.texts(),
             (QStringList{"Can I overwrite?", "ram page line = 00", "File was made."}));
    QVERIFY(QFileInfo::exists(m_h->home.file(QStringLiteral("Model/NEW/NTSC/U2/NEW-U2.cfg"))));
    QCOMPARE(get(QStringLiteral("TxtModelName"))->text(), QStringLiteral("KQZ"));
}

void TestCyoFrmSetCfg::openAfterACancelledOrFailedSaveKeepsWhatWasEntered_data()
{
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("cancelled") << false << QStringList{"Can I overwrite?"};
    QTest::newRow("failed") << true
                            << QStringList{"Can I overwrite?", "ram page line = 00"};
}

void TestCyoFrmSetCfg::openAfterACancelledOrFailedSaveKeepsWhatWasEntered()
{
    QFETCH(bool, failing);
    QFETCH(QStringList, told);
    const QString target = m_h->home.file(QStringLiteral("Model/NEW/NTSC/U2/NEW-U2.cfg"));
    // The file's place is taken by a folder: the write fails for any user.
    QVERIFY(QDir().mkpath(target));
    openEditor();
    enterCompleteModel(QStringLiteral("NEW"));
    m_h->messages.answer(MsgResult::Yes);
    // Cancelled: Command2 closes the dialog at once. Failed: U2 is ticked and Command1 tries the
    // blocked target, the dialog stays open, and Command2 then closes it.
    ScreenHarness::whenDialogShown<Cyo_FrmSetDir2>([failing](Cyo_FrmSetDir2 *dialog) {
        const auto press = [dialog](const char *name) {
            QTest::mouseClick(ScreenHarness::control<QPushButton>(dialog, name),
                              Qt::LeftButton);
        };
        if (failing) {
            ScreenHarness::control<QCheckBox>(dialog, QStringLiteral("Check1_1"))
                ->setChecked(true);
            press("Command1");
        }
        press("Command2");
    });
    // Queued but never used: an open after an unsaved model stops before the file dialog, as the
    // loop below checks.
    m_h->messages.answer(m_h->home.file(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg")));
    click(QStringLiteral("CmdOpen"));
    QStringList texts = m_h->messages.texts();
    if (failing) {
        QCOMPARE(texts.size(), 3);
        // Only the start of the failure text is fixed. The remainder is not compared here.
        QVERIFY(texts.takeLast().startsWith(QStringLiteral("File was failed.\n")));
    }
    QCOMPARE(texts, told);
    for (const test::MessageCall &call : m_h->messages.calls())
        QVERIFY(call.kind != test::MessageCall::Kind::OpenFile);
    // What was entered stays on screen, including the one list entry.
    QCOMPARE(get(QStringLiteral("TxtModelName"))->text(), QStringLiteral("NEW"));
    QCOMPARE(listed(), QStringList{QStringLiteral("0:F0:5A")});
}

void TestCyoFrmSetCfg::failedSaveIsToldNotUpdated()
{
    const QString path = m_h->home.file(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"));
    openEditor();
    m_h->messages.answer(path);
    click(QStringLiteral("CmdOpen"));
    // The file's place is taken by a folder: the write fails for any user.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    m_h->messages.clear();
    trigger(QStringLiteral("MnuCsave"));
    // Two messages: the second is the failure naming the path. The folder still standing shows the
    // save did not replace it.
    QCOMPARE(m_h->messages.calls().size(), 2);
    QVERIFY(m_h->lastMessage().text.startsWith(QStringLiteral("File was failed.\n")));
    QVERIFY(m_h->lastMessage().text.contains(path));
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Critical);
    QVERIFY(!m_h->messages.texts().contains(QStringLiteral("File was updated.")));
    QVERIFY(QFileInfo(path).isDir());
}

void TestCyoFrmSetCfg::openTellsWhatItDidNotTake()
{
    // Two faults in this file: No4 announces 2 entries but only one follows, and page 19 is
    // reported as having no box.
    m_h->addDestination(QStringLiteral("LMN"), QStringLiteral("PAL"), QStringLiteral("E-1"),
                        "Version=3.1\r\nNo1,LMN\r\nNo2,02.19\r\n02:00-FF\r\n19:00-FF\r\n"
                        "No4,2\r\n2:20:AA\r\nNo10,7.40.1\r\n");
    openEditor();
    m_h->messages.answer(m_h->home.file(QStringLiteral("Model/LMN/PAL/E-1/LMN-E-1.cfg")));
    click(QStringLiteral("CmdOpen"));
    // Two calls: the file dialog, then one warning listing both faults. The rest of the file is
    // still taken.
    QCOMPARE(m_h->messages.calls().size(), 2);
    QCOMPARE(m_h->lastMessage().text,
             QStringLiteral("Not everything in the file was taken; a save leaves it out:\n"
                            "The setting file announces 2 write-enable entries but holds 1.\n"
                            "Page \"19\" has no box here and is left out."));
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Exclamation);
    QCOMPARE(get(QStringLiteral("TxtModelName"))->text(), QStringLiteral("LMN"));
}

void TestCyoFrmSetCfg::leavingWithCheckedPagesAsks()
{
    openEditor();
    // Nothing checked: leaves at once.
    click(QStringLiteral("Command7"));
    // Leaving with nothing checked ends the editor and brings the menu back, with no question
    // asked.
    QVERIFY(m_screen->ended());
    QVERIFY(m_h->messages.empty());
    QVERIFY(m_h->menu().isVisible());

    openEditor();
    // The menu is hidden first, so its later visibility shows that this second editor brought it
    // back.
    m_h->menu().hide();
    get<QCheckBox>(QStringLiteral("ChkPage_3"))->setChecked(true);
    // A checked page makes leaving ask. Cancel keeps the editor open.
    m_h->messages.answer(MsgResult::Cancel);
    click(QStringLiteral("Command7"));
    QCOMPARE(m_h->messages.texts(),
             QStringList{QStringLiteral("Save the model setting before leaving?")});
    QCOMPARE(m_h->lastMessage().buttons, MsgButtons::YesNoCancel);
    QVERIFY(!m_screen->ended());

    // Yes with no model name: refused, the editor stays with the focus on the name.
    m_h->messages.clear();
    m_h->messages.answer(MsgResult::Yes);
    // Closing the window goes through the same question as Command7. Yes then runs the save
    // checks, which refuse the empty name.
    m_screen->close();
    QCOMPARE(m_h->messages.texts(), (QStringList{"Save the model setting before leaving?",
                                                 "Input the model name."}));
    QVERIFY(!m_screen->ended());
    QCOMPARE(focused(), QStringLiteral("TxtModelName"));

    m_h->messages.clear();
    m_h->messages.answer(MsgResult::No);
    // No leaves without saving, and the menu is shown again.
    trigger(QStringLiteral("MnuCend"));
    QVERIFY(m_screen->ended());
    QVERIFY(m_h->menu().isVisible());
}

QTEST_MAIN(TestCyoFrmSetCfg)
#include "tst_cyo_frmsetcfg.moc"
