// The sequence editor: opening, the renumbering of steps and targets, the boxes' keys and
// leaving rules, the layout per action, the first step of an empty sequence, the parameter
// box, and closing with and without saving.

#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencedbtables.h"
#include "core/adjust/sequenceediting.h"
#include "core/adjust/sequenceselection.h"
#include "core/recorddb/recorddatabase.h"
#include "gui/adjust/auto_frmeditadj3_box.h"
#include "gui/adjust/auto_frmeditadjust3.h"
#include "gui/adjust/auto_frmstart.h"
#include "support/screenharness.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tavrel;
using tavrel::test::MessageCall;
using tavrel::test::findControl;
using tavrel::test::ScreenHarness;

namespace {

// The button whose sequence the tests edit. Button 6 holds a step that no edit may touch.
const int Button = 5;
const QString Title = QStringLiteral("Five steps");

/// Step no of the test sequence: its comment names it, Ok and Ng jump before, at and after
/// step 2.
SequenceStep step(int no, const QString &who, int ok, int ng, int butNo = Button)
{
    SequenceStep s;
    s.ButNo = butNo;
    s.ButtonTitle = Title;
    s.No = no;
    s.Action = QStringLiteral("Write");
    s.Page = QStringLiteral("1");
    // The Addr is No × 16 in two uppercase hex digits: step 1 gives "10" and step 5 gives "50".
    s.Addr = QStringLiteral("%1").arg(no * 16, 2, 16, QLatin1Char('0')).toUpper();
    s.Comment = who;
    s.Ok = ok;
    s.Ng = ng;
    return s;
}

} // namespace

class TestAutoFrmEditAdjust3 : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        h = std::make_unique<ScreenHarness>();
        h->ctx.selection.Language = 2;
        h->addSharedFolders();
        SequenceSelection &selection = h->ctx.sequenceSelection;
        // Creates the sequence database "Seq" in the Model folder, which the appended steps and
        // the editor then use.
        QVERIFY(SequenceDbFiles(h->databases,
                                sequenceDbFolder(h->home.file(QStringLiteral("Model"))))
                    .Create_SequenceDb(selection, QStringLiteral("Seq"))
                    .ok());
        // Stored out of order: the editor shows them by No.
        append({step(2, QStringLiteral("B"), 1, 3), step(1, QStringLiteral("A"), 2, 0),
                step(3, QStringLiteral("C"), 0, 5), step(4, QStringLiteral("D"), 5, 2),
                step(5, QStringLiteral("E"), 4, 0), step(1, QStringLiteral("other"), 0, 0, 6)});
        // The editor opens on the sequence named by CurrentButNo and CurrentTitle.
        selection.CurrentButNo = Button;
        selection.CurrentTitle = Title;
        // Messages from setup are dropped, so the tests that expect none start clean.
        h->messages.clear();
    }
    void cleanup()
    {
        h.reset();
    }

    void opensOnTheChosenSequence()
    {
        open();
        QCOMPARE(m_editor->windowTitle(), QStringLiteral("Seq"));
        QCOMPARE(text(QStringLiteral("TxtButName")), Title);
        auto *action = control<QComboBox>(QStringLiteral("CmbAction"));
        // Nine actions are offered, and 2ByteChk is at index 5.
        QCOMPARE(action->count(), 9);
        QCOMPARE(action->itemText(5), QStringLiteral("2ByteChk"));
        // work() writes each step as "No Comment Ok/Ng", in rising No, from the working table.
        QCOMPARE(work(), (QStringList{"1 A 2/0", "2 B 1/3", "3 C 0/5", "4 D 5/2", "5 E 4/0"}));
        QCOMPARE(grid()->model()->rowCount(), 5);
        QCOMPARE(box(StepBox::No)->text(), QStringLiteral("1"));
        QCOMPARE(box(StepBox::Addr)->text(), QStringLiteral("10"));
        QCOMPARE(box(StepBox::Comment)->text(), QStringLiteral("A"));
        QCOMPARE(action->currentText(), QStringLiteral("Write"));
        QVERIFY(!control<QAction>(QStringLiteral("mnuPaste"))->isEnabled());
        // Timer0 applies the layout: Write hides Mask.
        QTRY_VERIFY(box(StepBox::Mask)->isHidden());
        QVERIFY(m_editor->modified());
        // The tester checks the grid's model against the item-model rules while the test runs.
        QAbstractItemModelTester tester(grid()->model());
        QVERIFY(h->messages.empty());
    }

    void renumbersStepsAndTargets_data()
    {
        QTest::addColumn<QStringList>("operations"); // "click N", a button or popup entry
        QTest::addColumn<QStringList>("expected");   // "No comment Ok/Ng"
        QTest::addColumn<int>("current");

        // Inserting at 3 raises targets above 2 by one: B's Ng 3 becomes 4 and D's Ok 5 becomes 6.
        // Targets 0, 1 and 2 stay as they are.
        QTest::newRow("New after step 2")
            << QStringList{"click 2", "CmdDBa_1"}
            << QStringList{"1 A 2/0", "2 B 1/4", "3  0/0", "4 C 0/6", "5 D 6/2", "6 E 5/0"}
            << 3;
        // The new step takes No 2. Targets equal to 2, such as A's Ok and D's Ng, keep 2 and now
        // lead to the new step.
        QTest::newRow("popup New before step 2")
            << QStringList{"click 2", "mnuNew"}
            << QStringList{"1 A 2/0", "2  0/0", "3 B 1/4", "4 C 0/6", "5 D 6/2", "6 E 5/0"}
            << 2;
        // Removing step 2 lowers targets above it by one. Targets that named step 2 move to 1 (A
        // 2/0 becomes 1/0).
        QTest::newRow("Delete step 2")
            << QStringList{"click 2", "CmdDBa_3"}
            << QStringList{"1 A 1/0", "2 C 0/4", "3 D 4/1", "4 E 3/0"} << 2;
        // Targets never fall below 1: B's Ok 1 stays 1 after step 1 goes.
        QTest::newRow("Delete step 1 keeps target 1")
            << QStringList{"click 1", "CmdDBa_3"}
            << QStringList{"1 B 1/2", "2 C 0/4", "3 D 4/1", "4 E 3/0"} << 1;
        QTest::newRow("Delete the last step")
            << QStringList{"click 5", "CmdDBa_3"}
            << QStringList{"1 A 2/0", "2 B 1/3", "3 C 0/4", "4 D 4/2"} << 4;
        // The pasted copy's targets are renumbered with the rest, so both copies of D read 6/2.
        QTest::newRow("Copy D, Paste before step 2")
            << QStringList{"click 4", "mnuCopy", "click 2", "mnuPaste"}
            << QStringList{"1 A 2/0", "2 D 6/2", "3 B 1/4", "4 C 0/6", "5 D 6/2", "6 E 5/0"}
            << 2;
        // A cut step pasted elsewhere still jumps to E and B.
        QTest::newRow("Cut D, Paste before step 1")
            << QStringList{"click 4", "mnuCut", "click 1", "mnuPaste"}
            << QStringList{"1 D 5/3", "2 A 3/0", "3 B 1/4", "4 C 0/5", "5 E 4/0"} << 1;
    }
    // Each operation is a row click ("click N"), a named QAction (mnu...), or a push button named
    // as it stands.
    void renumbersStepsAndTargets()
    {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, expected);
        QFETCH(int, current);
        open();
        for (const QString &operation : operations) {
            if (operation.startsWith(QLatin1String("click ")))
                clickRow(operation.mid(6).toInt() - 1);
            else if (operation.startsWith(QLatin1String("mnu")))
                control<QAction>(operation)->trigger();
            else
                QTest::mouseClick(control<QPushButton>(operation), Qt::LeftButton);
        }
        QCOMPARE(work(), expected);
        // After the edit, the current step shown in the boxes and the grid row must agree.
        QCOMPARE(box(StepBox::No)->text(), QString::number(current));
        QCOMPARE(grid()->currentIndex().row(), current - 1);
        QVERIFY(h->messages.empty());
    }

    void aTargetPastTheEndIsClampedOnInsertAndPasteStaysEnabled()
    {
        useButton8();
        open();
        // B's Ok 9 lies past the new last step 3, so it is clamped to 3 and the technician is
        // told.
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdDBa_1")), Qt::LeftButton);
        QCOMPARE(work(), (QStringList{"1 A 0/0", "2  0/0", "3 B 3/0"}));
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("Step No. is exceeded.")});
        h->messages.clear();
        typeInto(StepBox::Comment, QStringLiteral("new"));
        control<QAction>(QStringLiteral("mnuCopy"))->trigger();
        // Paste stays enabled after pasting, so one copy can be pasted several times. B's target
        // follows the last step, to 5.
        control<QAction>(QStringLiteral("mnuPaste"))->trigger();
        control<QAction>(QStringLiteral("mnuPaste"))->trigger();
        QVERIFY(control<QAction>(QStringLiteral("mnuPaste"))->isEnabled());
        QCOMPARE(work(), (QStringList{"1 A 0/0", "2 new 0/0", "3 new 0/0", "4 new 0/0",
                                      "5 B 5/0"}));
        QVERIFY(h->messages.empty());
    }

    void newAfterNewAsksForEveryItem()
    {
        open();
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdDBa_1")), Qt::LeftButton);
        QCOMPARE(work().size(), 6);
        // A second New while the new step is still empty is refused, and no step is added.
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdDBa_1")), Qt::LeftButton);
        QCOMPARE(h->messages.texts(),
                 QStringList{QStringLiteral("Please input something to each item. ")});
        QCOMPARE(work().size(), 6);
        // With a comment the new step is no longer empty.
        h->messages.clear();
        typeInto(StepBox::Comment, QStringLiteral("set"));
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdDBa_1")), Qt::LeftButton);
        QCOMPARE(work().size(), 7);
        QCOMPARE(work().at(1), QStringLiteral("2 set 0/0"));
        QVERIFY(h->messages.empty());
    }

    void keysAndLeavingRules_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // in the box after leaving it
        QTest::addColumn<QString>("stored");

        // The lambda returns the new row, so each table line can continue with more << values.
        const auto row = [](StepBox b, const char *name) -> QTestData & {
            return QTest::newRow(name) << static_cast<int>(b);
        };
        // Space, %, &, ' and ( are no digits; the arrows stay keys.
        row(StepBox::Ok, "Ok drops space and %&'(") << " 2%&'(" << "2" << "2";
        row(StepBox::Wait, "Wait takes digits only") << "1x0 0" << "100" << "100";
        row(StepBox::Addr, "Addr upper case, padded") << "a" << "0A" << "0A";
        row(StepBox::Addr, "Addr drops x, M and -") << "xM-f" << "0F" << "0F";
        row(StepBox::Data, "Data 7 becomes 07") << "7" << "07" << "07";
        row(StepBox::Page, "Page empty becomes 0") << "" << "0" << "0";
        row(StepBox::Data, "Data empty becomes 00") << "" << "00" << "00";
        row(StepBox::Times, "Times empty becomes 0") << "" << "0" << "0";
        row(StepBox::Interval, "Interval takes 4 digits") << "123456" << "1234" << "1234";
        row(StepBox::Comment, "Comment takes anything") << "M1 = D (%)" << "M1 = D (%)"
                                                        << "M1 = D (%)";
        row(StepBox::Comment, "Comment may be emptied") << "" << "" << "";
    }
    void keysAndLeavingRules()
    {
        QFETCH(int, which);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        open();
        // Check shows every box, so each StepBox can be typed into.
        clickRow(2); // a Check step, so every box is shown
        chooseAction(QStringLiteral("Check"));
        const auto b = static_cast<StepBox>(which);
        typeInto(b, typed);
        QCOMPARE(box(b)->text(), shown);
        // The value checked is the one stored in the step's field, not only the one shown after
        // leaving the box.
        QCOMPARE(field(2, stepBoxField(b)), stored);
        QVERIFY(h->messages.empty());
    }

    void pastedTextMeetsTheBoxRules()
    {
        open();
        QLineEdit *ok = box(StepBox::Ok);
        QLineEdit *addr = box(StepBox::Addr);
        ok->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("1 2"));
        QTest::keyClick(ok, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ok, Qt::Key_V, Qt::ControlModifier);
        // A paste with any character the box refuses is dropped whole, leaving the old "2".
        QCOMPARE(ok->text(), QStringLiteral("2")); // refused whole
        QApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(ok, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ok, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ok->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("m3"));
        addr->setFocus();
        QTest::keyClick(addr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(addr, Qt::Key_V, Qt::ControlModifier);
        // The box's rules also upper-case a pasted memory mark.
        QCOMPARE(addr->text(), QStringLiteral("M3"));
        // A mark goes with one Backspace.
        QTest::keyClick(addr, Qt::Key_End);
        QTest::keyClick(addr, Qt::Key_Backspace);
        QCOMPARE(addr->text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("(1"));
        QTest::keyClick(addr, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(addr->text(), QString());
    }

    void enterMovesThroughTheShownBoxes()
    {
        open();
        clickRow(2);
        chooseAction(QStringLiteral("Check"));
        box(StepBox::Page)->setFocus();
        QStringList visited;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget()->objectName();
        }
        // The order in which Enter moves from Page through the boxes, ending at InputText_0.
        QCOMPARE(visited, (QStringList{"InputText_1", "InputText_2", "InputText_8",
                                       "InputText_7", "InputText_9", "InputText_3",
                                       "InputText_4", "InputText_5", "InputText_6",
                                       "InputText_0"}));
        // With Jump the hidden Page sends Enter from Interval to Comment.
        chooseAction(QStringLiteral("Jump"));
        box(StepBox::Interval)->setFocus();
        QTest::keyClick(box(StepBox::Interval), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box(StepBox::Comment));
    }

    void targetPastTheLastStepIsClamped_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("Ok") << static_cast<int>(StepBox::Ok);
        QTest::newRow("Ng") << static_cast<int>(StepBox::Ng);
    }
    void targetPastTheLastStepIsClamped()
    {
        QFETCH(int, which);
        open();
        clickRow(1);
        const auto b = static_cast<StepBox>(which);
        // Typing 9 while the sequence has five steps.
        typeInto(b, QStringLiteral("9"));
        QCOMPARE(h->messages.calls().size(), 1);
        const MessageCall told = h->messages.calls().first();
        QCOMPARE(told.text, QStringLiteral("Step No. is exceeded."));
        QCOMPARE(told.title, QStringLiteral("Tavrel"));
        QCOMPARE(told.icon, MsgIcon::Exclamation);
        // Both the box and the stored field are clamped to the last step, 5.
        QCOMPARE(box(b)->text(), QStringLiteral("5"));
        QCOMPARE(field(1, stepBoxField(b)), QStringLiteral("5"));
        // The step stays current.
        QCOMPARE(grid()->currentIndex().row(), 1);
        QCOMPARE(box(StepBox::No)->text(), QStringLiteral("2"));
    }

    void layoutFollowsTheAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<bool>("pageAddrData");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<int>("maskLength");
        QTest::addColumn<QString>("toolTip");

        QTest::newRow("Write") << "Write" << QStringList{"Page", "Addr", "Data", ""} << true
                               << false << 2 << "Write data to requested Page/Address.";
        QTest::newRow("Store") << "Store" << QStringList{"Page", "Addr", "Data", ""} << true
                               << false << 2 << "Store data to requested Page/Address.";
        QTest::newRow("WriteBit")
            << "WriteBit" << QStringList{"Page", "Addr", "Hi/Lw", "Mask"} << true << true << 2
            << "Add specified MASK data to current data and write it to requested "
               "Page/Address.";
        QTest::newRow("CheckBit")
            << "CheckBit" << QStringList{"Page", "Addr", "Hi/Lw", "Mask"} << true << true << 2
            << "Check by BIT pattern of requested Page/Address data with specified MASK data "
               "for equivalent. ";
        QTest::newRow("Check")
            << "Check" << QStringList{"Page", "Addr", "Data", "Width(+-)"} << true << true << 2
            << "Check the specified Page/Address data with Cam-Corder data. Use Width(+-) to "
               "make permissible range wider.";
        QTest::newRow("2ByteChk")
            << "2ByteChk" << QStringList{"Page", "Lower", "Upper", "Width(+-)"} << true << true
            << 4 << "Check the specified Page/Address data.";
        QTest::newRow("InputKey") << "InputKey" << QStringList{"", "", "", ""} << false << false
                                  << 2 << "Wait for Key-input with display a comment.";
        // Calcu and Jump keep the tool tip the box had (here Check's).
        QTest::newRow("Calcu") << "Calcu" << QStringList{"Page", "Addr", "Data", "CalcuType"}
                               << true << true << 2 << "keeps";
        QTest::newRow("Jump") << "Jump" << QStringList{"", "", "", ""} << false << false << 2
                              << "keeps";
    }
    void layoutFollowsTheAction()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, headings);
        QFETCH(bool, pageAddrData);
        QFETCH(bool, mask);
        QFETCH(int, maskLength);
        QFETCH(QString, toolTip);
        open();
        clickRow(1);
        auto *combo = control<QComboBox>(QStringLiteral("CmbAction"));
        // For Calcu and Jump, the tool tip Check sets is recorded first. QTRY is used because the
        // tool tip is applied later, not at once.
        if (toolTip == QLatin1String("keeps")) {
            chooseAction(QStringLiteral("Check"));
            QTRY_VERIFY(combo->toolTip().startsWith(QLatin1String("Check the")));
            toolTip = combo->toolTip();
        }
        chooseAction(action);
        QStringList shownHeadings;
        for (int i = 0; i < 4; ++i)
            shownHeadings << control<QLabel>(QStringLiteral("Label2_%1").arg(i))->text();
        QCOMPARE(shownHeadings, headings);
        QCOMPARE(!box(StepBox::Page)->isHidden(), pageAddrData);
        QCOMPARE(!box(StepBox::Addr)->isHidden(), pageAddrData);
        QCOMPARE(!box(StepBox::Data)->isHidden(), pageAddrData);
        QCOMPARE(!box(StepBox::Mask)->isHidden(), mask);
        // Only 2ByteChk lets Mask take four digits.
        QCOMPARE(box(StepBox::Mask)->maxLength(), maskLength);
        QCOMPARE(field(1, QStringLiteral("Action")), action);
        QTRY_COMPARE(combo->toolTip(), toolTip);
        // Another step shows its own action and layout.
        clickRow(0);
        QCOMPARE(combo->currentText(), QStringLiteral("Write"));
        QVERIFY(box(StepBox::Mask)->isHidden());
    }

    void aFourDigitMaskShowsWholeOnA2ByteChk()
    {
        SequenceStep wide = step(1, QStringLiteral("wide"), 0, 0, 7);
        wide.Action = QStringLiteral("2ByteChk");
        wide.Mask = QStringLiteral("0020");
        append({wide, step(2, QStringLiteral("after"), 0, 0, 7)});
        // Button 7's steps are appended into the same database before the editor opens on them.
        h->ctx.sequenceSelection.CurrentButNo = 7;
        open();
        clickRow(1);
        // Coming back to row 0 loads the 2ByteChk step through a change of row.
        clickRow(0);
        QCOMPARE(box(StepBox::Mask)->text(), QStringLiteral("0020"));
        QCOMPARE(box(StepBox::Mask)->maxLength(), 4);
        clickRow(1);
        // Leaving the step keeps all four digits in the table.
        QCOMPARE(field(0, QStringLiteral("Mask")), QStringLiteral("0020"));
    }

    void anEmptySequenceGetsItsFirstStepOnAMouseMove()
    {
        // Button 9 has no stored steps, so the working table opens empty.
        h->ctx.sequenceSelection.CurrentButNo = 9;
        h->ctx.sequenceSelection.CurrentTitle = QStringLiteral(" ---- ");
        open();
        QCOMPARE(work(), QStringList());
        chooseAction(QStringLiteral("Check"));
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid()->viewport(), &move);
        // The mouse move adds step 1 as Write with Page 0 and Mask 00, whatever action the combo
        // showed.
        QCOMPARE(work(), QStringList{"1  0/0"});
        QCOMPARE(field(0, QStringLiteral("Action")), QStringLiteral("Write"));
        QCOMPARE(field(0, QStringLiteral("Page")), QStringLiteral("0"));
        QCOMPARE(field(0, QStringLiteral("Mask")), QStringLiteral("00"));
        QCOMPARE(box(StepBox::No)->text(), QStringLiteral("1"));
        // A second move adds nothing once a step exists.
        QApplication::sendEvent(grid()->viewport(), &move);
        QCOMPARE(work().size(), 1);
        QVERIFY(h->messages.empty());
    }

    void doubleClickOnMaskOpensTheParameterBox_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("opens");
        for (const char *action : {"2ByteChk", "Check", "WriteBit", "CheckBit", "Calcu"})
            QTest::newRow(action) << action << true;
        QTest::newRow("InputKey") << "InputKey" << false;
    }
    void doubleClickOnMaskOpensTheParameterBox()
    {
        QFETCH(QString, action);
        QFETCH(bool, opens);
        open();
        clickRow(1);
        chooseAction(action);
        typeInto(StepBox::Comment, QStringLiteral("typed"));
        box(StepBox::Comment)->setFocus();
        // Typed without leaving the box, so only the double-click can carry " too" into the step.
        QTest::keyClicks(box(StepBox::Comment), QStringLiteral(" too"));
        if (!opens) {
            QVERIFY(box(StepBox::Mask)->isHidden());
            QTest::mouseDClick(box(StepBox::Mask), Qt::LeftButton);
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            return;
        }
        bool shown = false;
        // The callback rejects the box as soon as it is shown, so the test never blocks on it.
        ScreenHarness::whenDialogShown<Auto_FrmEditAdj3_Box>(
            [&shown](Auto_FrmEditAdj3_Box *box) {
                shown = true;
                box->reject();
            });
        // What was typed reaches the step before the box reads it.
        QTest::mouseDClick(box(StepBox::Mask), Qt::LeftButton);
        QTRY_VERIFY(shown);
        QCOMPARE(field(1, QStringLiteral("Comment")), QStringLiteral("typed too"));
        QCOMPARE(field(1, QStringLiteral("Action")), action);
        QVERIFY(m_editor->isVisible());
    }

    void closingWithYesSavesTheSequence()
    {
        open();
        clickRow(1);
        typeInto(StepBox::Comment, QStringLiteral("B edited"));
        title()->setText(QStringLiteral("Renamed"));
        // The answer is set up before the question, which is asked when Exit is clicked.
        h->messages.answer(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdExit")), Qt::LeftButton);
        QVERIFY(!m_editor->isVisible());
        const MessageCall asked = h->messages.calls().first();
        QCOMPARE(asked.text, QStringLiteral("Save Data Before Exiting?"));
        QCOMPARE(asked.title, QStringLiteral("Confirmation"));
        QCOMPARE(asked.icon, MsgIcon::Question);
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(stored(Button), (QStringList{"1 A 2/0", "2 B edited 1/3", "3 C 0/5",
                                              "4 D 5/2", "5 E 4/0"}));
        QCOMPARE(storedTitle(Button), QStringLiteral("Renamed"));
        QCOMPARE(h->ctx.sequenceSelection.CurrentTitle, QStringLiteral("Renamed"));
        // Button 6's step must survive the save, and the working table must be gone afterwards.
        QCOMPARE(stored(6), QStringList{"1 other 0/0"});
        QVERIFY(!workTableExists());
    }

    void closingWithNoKeepsTheStoredSequence()
    {
        open();
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdDBa_3")), Qt::LeftButton);
        h->messages.answer(MsgResult::No);
        m_editor->close(); // the close box
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("Save Data Before Exiting?")});
        // Answering No leaves the stored sequence with all five steps despite the deletion.
        QCOMPARE(stored(Button).size(), 5);
        QVERIFY(!workTableExists());
    }

    void aRefusedSaveKeepsTheEditorAndTheDatabase()
    {
        open();
        clickRow(4);
        // New after step 5 adds an empty step 6, which the save then refuses.
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdDBa_1")), Qt::LeftButton);
        QCOMPARE(work().size(), 6); // step 6 is untouched
        h->messages.answer(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdExit")), Qt::LeftButton);
        QVERIFY(m_editor->isVisible());
        // The refusal names the step by its No.
        QVERIFY(h->messages.texts().contains(QStringLiteral("Input Error. No.6")));
        QCOMPARE(stored(Button).size(), 5);
        QCOMPARE(work().size(), 6); // nothing typed is lost
        // Mended, it saves.
        typeInto(StepBox::Comment, QStringLiteral("F"));
        h->messages.clear();
        h->messages.answer(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdExit")), Qt::LeftButton);
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(stored(Button).size(), 6);
        QCOMPARE(stored(Button).last(), QStringLiteral("6 F 0/0"));
    }

    void focusOnMenuOrHelpDoesNothing()
    {
        open();
        auto *menuButton = control<QPushButton>(QStringLiteral("CmdExit"));
        auto *help = control<QToolButton>(QStringLiteral("PicHelp"));
        // Tab focus alone on Menu or Help must not close the editor or show anything.
        menuButton->setFocus(Qt::TabFocusReason);
        help->setFocus(Qt::TabFocusReason);
        QVERIFY(menuButton->hasFocus() || help->hasFocus());
        QTest::qWait(20);
        QVERIFY(m_editor->isVisible());
        QVERIFY(h->messages.empty());
        // A click opens help: without the page the technician is told it is missing.
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(h->messages.texts().size(), 1);
        // The missing help page is named in the message.
        QVERIFY(h->messages.texts().first().contains(QStringLiteral("EDReadme.html")));
        // Space on Menu closes, after the question.
        h->messages.answer(MsgResult::No);
        menuButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menuButton, Qt::Key_Space);
        QVERIFY(!m_editor->isVisible());
    }

    void theRightButtonOnTheGridOpensThePopup()
    {
        open();
        auto *popup = control<QMenu>(QStringLiteral("mnuRight"));
        // Right-clicking row 2 must open the popup without changing the current step.
        const QRect row = grid()->visualRect(grid()->model()->index(2, 3));
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, row.center());
        QTRY_VERIFY(popup->isVisible());
        popup->close();
        QCOMPARE(box(StepBox::No)->text(), QStringLiteral("1")); // the step stays
    }

    void checkTellsWhatItFindsAndAsksBeforeSaving()
    {
        open();
        control<QAction>(QStringLiteral("mnuCheck"))->trigger();
        QCOMPARE(h->messages.calls().size(), 1);
        QCOMPARE(h->messages.calls().first().title, QStringLiteral("Check"));
        QCOMPARE(h->messages.texts(),
                 QStringList{QStringLiteral("The check finds nothing to mend.")});
        h->closeScreens();
        h->messages.clear();

        // Button 8's B jumps to 9, past the end, which the check reports as "No 2".
        useButton8();
        open();
        control<QAction>(QStringLiteral("mnuCheck"))->trigger();
        QCOMPARE(h->messages.texts().size(), 1);
        QVERIFY(h->messages.texts().first().contains(QStringLiteral("No 2")));
        // Saving asks whether to save what the check finds fault with: No keeps the editor.
        typeInto(StepBox::Comment, QStringLiteral("A edited"));
        h->messages.clear();
        // Two answers for two questions: Yes to saving, then No to saving what the check finds
        // fault with.
        h->messages.answer(MsgResult::Yes);
        h->messages.answer(MsgResult::No);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdExit")), Qt::LeftButton);
        QVERIFY(m_editor->isVisible());
        QCOMPARE(h->messages.texts().size(), 2);
        const MessageCall asked = h->messages.calls().last();
        QVERIFY(asked.text.contains(QStringLiteral("No 2")));
        QVERIFY(asked.text.endsWith(QStringLiteral("\n\nSave anyway?")));
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.icon, MsgIcon::Exclamation);
        // The No keeps the database as it was.
        QCOMPARE(stored(8), (QStringList{"1 A 0/0", "2 B 9/0"}));
        // Yes saves as it stands.
        h->messages.clear();
        h->messages.answer(MsgResult::Yes);
        // Yes to both questions saves, leaving B's target of 9 as it stands.
        h->messages.answer(MsgResult::Yes);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdExit")), Qt::LeftButton);
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(stored(8), (QStringList{"1 A edited 0/0", "2 B 9/0"}));
    }

    void editFromTheStartScreenLeavesTheTitleAndDropsTheWorkingTable()
    {
        h->ctx.selection.ModelName = QStringLiteral("Seq"); // its default database
        // The start screen's callback opens the editor with the start screen as owner.
        Auto_FrmStart *start = Auto_FrmStart::run(
            h->ctx, {}, [this](QWidget *owner) { Auto_FrmEditAdjust3::run(h->ctx, owner); },
            &h->menu());
        QVERIFY(start->buttonCaption(5) == Title);
        h->ctx.sequenceSelection.CurrentButNo = Button;
        bool edited = false;
        ScreenHarness::whenDialogShown<Auto_FrmEditAdjust3>([&](Auto_FrmEditAdjust3 *editor) {
            edited = true;
            QCOMPARE(editor->parentWidget(), start);
            QVERIFY(workTableExists());
            findControl<QLineEdit>(editor, QStringLiteral("TxtButName"))
                ->setText(QStringLiteral("Retitled"));
            // No answers the save question, yet the test expects the new title on the start
            // button.
            h->messages.answer(MsgResult::No);
            editor->close();
        });
        findControl<QAction>(start, QStringLiteral("MnuHen"))->trigger();
        QTRY_VERIFY(edited);
        QTRY_COMPARE(start->buttonCaption(5), QStringLiteral("Retitled"));
        QTRY_VERIFY(!workTableExists());
        // Nothing edited is saved: the stored sequence still has five steps.
        QCOMPARE(stored(Button).size(), 5);
        start->close();
    }

private:
    /// Button 8: two steps, the second jumping on OK to step 9, past the end.
    void useButton8()
    {
        // Appended into the database that init created, alongside buttons 5 and 6.
        append({step(1, QStringLiteral("A"), 0, 0, 8), step(2, QStringLiteral("B"), 9, 0, 8)});
        h->ctx.sequenceSelection.CurrentButNo = 8;
    }

    void append(const QList<SequenceStep> &steps)
    {
        // Each step is added through addNew, writeStep and update, and any failing call fails the
        // test.
        Result<RecordDatabase> db = h->databases.open(h->ctx.sequenceSelection.DbPath);
        QVERIFY(db.ok());
        Result<Recordset> rows = db->openTable(QStringLiteral("Main"));
        QVERIFY(rows.ok());
        for (const SequenceStep &s : steps) {
            QVERIFY(rows->addNew().ok());
            QVERIFY(sequencedb::writeStep(*rows, s).ok());
            QVERIFY(rows->update().ok());
        }
    }

    void open()
    {
        // The harness makes the editor, and load() must succeed before it is shown. The test then
        // waits until the editor is the active window.
        m_editor = &h->make<Auto_FrmEditAdjust3>();
        QVERIFY(m_editor->load());
        m_editor->show();
        QVERIFY(QTest::qWaitForWindowActive(m_editor));
    }

    template<typename T>
    T *control(const QString &name) const
    {
        return ScreenHarness::control<T>(m_editor, name);
    }
    QLineEdit *box(StepBox b) const
    {
        // StepBox values map to the InputText_N boxes by their number.
        return control<QLineEdit>(QStringLiteral("InputText_%1").arg(static_cast<int>(b)));
    }
    QLineEdit *title() const { return control<QLineEdit>(QStringLiteral("TxtButName")); }
    QString text(const QString &name) const { return control<QLineEdit>(name)->text(); }
    QTableView *grid() const { return control<QTableView>(QStringLiteral("DBGrid2")); }

    void clickRow(int row)
    {
        // Clicks the centre of column 3 in the row, then checks that the grid moved to it.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 3));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid()->currentIndex().row(), row);
    }
    void chooseAction(const QString &action)
    {
        auto *combo = control<QComboBox>(QStringLiteral("CmbAction"));
        // setCurrentIndex alone does not emit activated, so the signal is emitted here as a user
        // choice would emit it.
        combo->setCurrentIndex(combo->findText(action));
        emit combo->activated(combo->currentIndex());
    }
    /// Types text into an emptied box and leaves it for the grid.
    void typeInto(StepBox b, const QString &typed)
    {
        QLineEdit *entry = box(b);
        entry->setFocus();
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Delete);
        QTest::keyClicks(entry, typed);
        // Moving focus to the grid leaves the box, which makes its leaving rules act and stores
        // the value.
        grid()->setFocus();
    }

    SequenceDbTables tables() const
    {
        return SequenceDbTables(h->databases, h->ctx.sequenceSelection);
    }
    static QStringList rowsOf(const QList<SequenceStep> &steps)
    {
        QStringList rows;
        for (const SequenceStep &s : steps)
            rows << QStringLiteral("%1 %2 %3/%4").arg(s.No).arg(s.Comment).arg(s.Ok).arg(s.Ng);
        return rows;
    }
    QStringList work() const
    {
        const Result<QList<SequenceStep>> steps = tables().workSteps();
        // If the working table is missing, the result is one "no AtWork" line, so comparisons fail
        // with a readable value.
        return steps.ok() ? rowsOf(*steps) : QStringList{QStringLiteral("no AtWork")};
    }
    /// A field of the working table's step at row (rising No).
    QString field(int row, const QString &name) const
    {
        const auto *model = grid()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            // The column is found by its header text, so field names match the headings of the
            // grid's model.
            if (model->headerData(column, Qt::Horizontal).toString() == name)
                return model->index(row, column).data().toString();
        }
        // A name that no header matches gives this text, which no expected value equals.
        return QStringLiteral("no field %1").arg(name);
    }
    QList<SequenceStep> storedSteps(int butNo) const
    {
        const SequenceSelection &s = h->ctx.sequenceSelection;
        const auto steps = SequenceDbReader(h->databases, s.DbPath, s.SequenceTable).steps(butNo);
        // A failed read gives an empty list, so stored() compares as no steps.
        return steps.ok() ? *steps : QList<SequenceStep>();
    }
    QStringList stored(int butNo) const { return rowsOf(storedSteps(butNo)); }
    QString storedTitle(int butNo) const
    {
        const QList<SequenceStep> steps = storedSteps(butNo);
        // The title is read from the first stored step of the button, or empty when there is none.
        return steps.isEmpty() ? QString() : steps.first().ButtonTitle;
    }
    // The working table exists only while workSteps() can read it.
    bool workTableExists() const { return tables().workSteps().ok(); }

    std::unique_ptr<ScreenHarness> h;
    Auto_FrmEditAdjust3 *m_editor = nullptr;
};

QTEST_MAIN(TestAutoFrmEditAdjust3)
#include "tst_auto_frmeditadjust3.moc"
