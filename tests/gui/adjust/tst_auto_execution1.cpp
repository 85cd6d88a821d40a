// The execution screen: the grid and labels of the running step, the run's end as the
// technician is told it, and Stop and Escape leaving the camcorder safe before "Stop".

#include "core/adjust/sequencedemo.h"
#include "core/adjust/sequenceselection.h"
#include "gui/adjust/auto_execution1.h"
#include "support/findcontrol.h"
#include "support/screenharness.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::MessageCall;
using tavrel::test::findControl;
using tavrel::test::ScreenHarness;

// Each test gets a fresh harness from init; cleanup destroys the screen before the harness whose
// context it was built from.
class TestAutoExecution1 : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        h = std::make_unique<ScreenHarness>();
        // The expected message texts in these tests are the ones shown for language 2.
        h->ctx.selection.Language = 2;
        m_file = h->home.file(QStringLiteral("demo.adb"));
        // The demo sequence database goes into the harness home directory; the selection then
        // points at its Main table, and each test picks a button in it.
        QVERIFY(SequenceDemo::write(m_file, QStringLiteral("7139")).ok());
        m_selection = SequenceSelection();
        m_selection.DbPath = m_file;
        m_selection.SequenceTable = QStringLiteral("Main");
        // The fault-injecting unit must open at 0x378 with 0, or every step that reaches the unit
        // would fail.
        QCOMPARE(h->faults.Vorn_Open(0x378), 0);
    }
    void cleanup()
    {
        m_screen.reset();
        h.reset();
    }

    // Button 1 runs four steps: the grid holds four rows with the last (row 3) current, LblExe_0
    // shows step 4, and the screen closes after "Execution End".
    void runsToTheEndShowingEachStep()
    {
        choose(1, QStringLiteral("Write enable ON (OK)"));
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::Ended);
        QCOMPARE(lastMessage(), QStringLiteral("     Execution End"));
        QCOMPARE(h->messages.calls().last().title, QStringLiteral("Write enable ON (OK)"));
        QCOMPARE(label(QStringLiteral("LblButton")), QStringLiteral("Write enable ON (OK)"));
        QCOMPARE(label(QStringLiteral("LblExe_0")), QStringLiteral("4"));
        QCOMPARE(label(QStringLiteral("LblExe_1")), QStringLiteral("Bits A5 of F1 are set: OK"));
        auto *grid = findControl<QTableView>(m_screen.get(), QStringLiteral("DBGrid1"));
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(grid->model()->columnCount(), 14);
        QCOMPARE(grid->currentIndex().row(), 3);
        QCOMPARE(grid->model()->index(0, 7).data().toString(), QStringLiteral("Write"));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The tester checks the grid's model for consistency on top of the read-only edit triggers
        // checked just before.
        QAbstractItemModelTester tester(grid->model());
        QVERIFY(!m_screen->isVisible());
    }

    void endsByNgWithItsMessageOnly()
    {
        // Setting page 5 address E0 to -1 leaves it without data, which the Check step of button 9
        // reports as NG.
        h->unit.setByte(5, 0xE0, -1);
        choose(9, QStringLiteral("Address without data (NG)"));
        run();

        // An NG end shows only that step's NG text, with no "Execution End" after it, under a
        // Critical box titled with the step's action.
        QCOMPARE(m_screen->result().end, AdjustmentEnd::Ng);
        QCOMPARE(h->messages.texts(),
                 QStringList{QStringLiteral("NG - ''Page 5 E0 holds no data: NG expected''")});
        QCOMPARE(h->messages.calls().last().title, QStringLiteral("Tavrel - Action:''Check''"));
        QCOMPARE(h->messages.calls().last().icon, MsgIcon::Critical);
    }

    void failedRunTellsOneMessageNamingTheFailure()
    {
        // The unit refuses the write-enable byte, and its switch off too: the run failed,
        // and the camcorder may be write-enabled, which nobody knows for sure.
        h->faults.setFailingAddress(0, 0xF0);
        choose(1, QStringLiteral("Write enable ON (OK)"));
        run();

        // A failure ends in one message joining the step's NG text, the failing routine with its
        // code -3, and the warning that write-enable could not be switched off.
        QCOMPARE(m_screen->result().end, AdjustmentEnd::Failed);
        QCOMPARE(h->messages.texts(),
                 QStringList{QStringLiteral(
                     "NG - ''Write enable on (page 0 F0 = 5A)''\n"
                     "Step No 1 (Write) failed at the unit: SVorn_Write_Only = -3.\n"
                     "The camcorder may be left write-enabled: switching write-enable off "
                     "failed.\n"
                     "Write-enable entry 0:F0:5A could not be switched off (-3).")});
        QCOMPARE(h->messages.calls().last().icon, MsgIcon::Critical);
        QCOMPARE(h->messages.calls().last().title, QStringLiteral("Tavrel - Action:''Write''"));
    }

    // Button 50 has no steps: the run ends as NoData before any SVorn_Read, so the unit is never
    // read.
    void emptySequenceStartsNoRun()
    {
        choose(50, QString());
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::NoData);
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("Data is not set.")});
        QCOMPARE(label(QStringLiteral("LblButton")), QString());
        QCOMPARE(h->unit.callCount(UnitRoutine::SVorn_Read), 0);
    }

    // Each row maps the button index answered in the step's OK/NG/STOP box to the run's end and
    // its final message.
    void inputKeyAnswers_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("last");
        QTest::newRow("OK") << 0 << int(AdjustmentEnd::Ended)
                            << QStringLiteral("     Execution End");
        QTest::newRow("NG") << 1 << int(AdjustmentEnd::Ng)
                            << QStringLiteral("NG - ''Is the colour bar picture clean? OK, NG "
                                              "or STOP''");
        QTest::newRow("STOP") << 2 << int(AdjustmentEnd::Stopped)
                              << QStringLiteral("        Stop");
    }
    void inputKeyAnswers()
    {
        QFETCH(int, button);
        QFETCH(int, end);
        QFETCH(QString, last);
        // The answer is queued before the run, so the first box, the operator question, gets it.
        h->messages.answer(button);
        choose(4, QStringLiteral("Operator picture check (OK or NG)"));
        run();

        const MessageCall &box = h->messages.calls().first();
        QCOMPARE(box.kind, MessageCall::Kind::CustomBox);
        QCOMPARE(box.customButtons, (QStringList{QStringLiteral("OK"), QStringLiteral("NG"),
                                                 QStringLiteral("STOP")}));
        QCOMPARE(box.icon, MsgIcon::Information);
        QCOMPARE(int(m_screen->result().end), end);
        QCOMPARE(lastMessage(), last);
        // Exactly two messages: the question box and the end message, whichever button was chosen.
        QCOMPARE(h->messages.calls().size(), 2);
    }

    void stopAndEscapeLeaveWriteEnableOff_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape") << true;
    }
    // Stop and Escape must both end the run as Stopped during step 3, with both write-enable bytes
    // back at 0.
    void stopAndEscapeLeaveWriteEnableOff()
    {
        QFETCH(bool, escape);
        choose(2, QStringLiteral("Video level adjust (OK)"));
        // Step 3 waits 200 ms after write-enable went on; Stop comes in the middle of it.
        h->clock.actAfter(100, [this, escape] {
            if (escape)
                QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
            else
                QTest::mouseClick(findControl<QPushButton>(m_screen.get(),
                                                           QStringLiteral("Command1")),
                                  Qt::LeftButton);
        });
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::Stopped);
        QCOMPARE(label(QStringLiteral("LblExe_0")), QStringLiteral("3"));
        QCOMPARE(h->unit.byteAt(0, 0xF0), 0x00);
        QCOMPARE(h->unit.byteAt(0, 0xF1), 0x00);
        QCOMPARE(h->messages.texts(), QStringList{QStringLiteral("        Stop")});
        // Sleeping less than 200 ms shows the step's wait was cut short instead of finishing.
        QVERIFY(h->clock.sleptMs() < 200);
    }

private:
    // Sets only the button number and title; run reads them when it builds the screen.
    void choose(int butNo, const QString &title)
    {
        m_selection.CurrentButNo = butNo;
        m_selection.CurrentTitle = title;
    }
    void run()
    {
        m_screen = std::make_unique<Auto_Execution1>(h->ctx, m_selection);
        // Page 0 F0 and F1 are the write-enable entries the screen must switch off on Stop or
        // failure, which the tests then read back as 0.
        m_screen->setWriteEnable({{0, 0xF0}, {0, 0xF1}});
        // Timer1 runs the sequence once the screen is shown; the screen closes at the end.
        m_screen->show();
        // QTRY_VERIFY keeps the event loop running until the screen closes itself, or fails after
        // its default timeout.
        QTRY_VERIFY(!m_screen->isVisible());
    }
    QString label(const QString &name) const
    {
        return findControl<QLabel>(m_screen.get(), name)->text();
    }
    QString lastMessage() const
    {
        // With no messages the index is -1, and value() then gives an empty QString instead of
        // failing.
        return h->messages.texts().value(h->messages.texts().size() - 1);
    }

    std::unique_ptr<ScreenHarness> h;
    SequenceSelection m_selection;
    std::unique_ptr<Auto_Execution1> m_screen;
    QString m_file;
};

QTEST_MAIN(TestAutoExecution1)
#include "tst_auto_execution1.moc"
