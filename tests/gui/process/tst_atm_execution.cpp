// The execution screen: the running step on view, the run's end as the technician is told
// it, and Stop and Escape ending holds and waits with the camcorder left as it was.

#include "core/process/processdbfiles.h"
#include "core/process/processdbtables.h"
#include "core/process/processdemo.h"
#include "core/app/texttable.h"
#include "core/process/processselection.h"
#include "gui/process/atm_execution.h"
#include "support/findcontrol.h"
#include "support/screenharness.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::findControl;
using tavrel::test::ScreenHarness;

namespace {
// The leading spaces are part of the message text and are compared exactly.
const QString End = QStringLiteral("     Execution End");
const QString Stop = QStringLiteral("        Stop");
} // namespace

class TestAtmExecution : public QObject {
    Q_OBJECT

private slots:
    // Points the selection at the demo database with its MainNT tables; messages are cleared so
    // that building the home leaves nothing to compare.
    void init()
    {
        h = std::make_unique<ScreenHarness>();
        h->buildDemoHome();
        ProcessSelection &s = h->ctx.processSelection;
        s.ProcDbPath = ProcessDemo::fileIn(processDbFolder(h->ctx.modelRoot()));
        s.ActionTable = QStringLiteral("MainNT");
        s.ButtonTable = QStringLiteral("MainNTB");
        s.ProcDbTitle = QStringLiteral("Demo");
        h->messages.clear();
    }
    void cleanup()
    {
        // The screen is destroyed before the harness whose context it was built with.
        m_screen.reset();
        h.reset();
    }

    void demoButtonsEndAsTheirTitlesSay_data()
    {
        // Each row gives a demo button, its title, the message texts in order, the verdict as an
        // int, and the number of Work steps.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("steps");
        QTest::newRow("write, wait, judge") << 1 << QStringLiteral("Write, wait, judge loop (OK)")
                                            << QStringList{End} << int(Verdict::Ok) << 7;
        QTest::newRow("commands") << 2 << QStringLiteral("VCR and camera commands (OK)")
                                  << QStringList{End} << int(Verdict::Ok) << 5;
        // A failing judge reports NG before the end message, and the verdict is Ng.
        QTest::newRow("judge fails") << 3 << QStringLiteral("Judge that fails (NG)")
                                     << QStringList{QStringLiteral("NG"), End}
                                     << int(Verdict::Ng) << 6;
        QTest::newRow("operator OK") << 4 << QStringLiteral("Operator check (OK, or Stop)")
                                     << QStringList{QStringLiteral("Is the picture clean? Press OK"),
                                                    End}
                                     << int(Verdict::Ok) << 3;
        QTest::newRow("step not run") << 13 << QStringLiteral("Step not run (OK)")
                                      << QStringList{End} << int(Verdict::Ok) << 7;
    }
    void demoButtonsEndAsTheirTitlesSay()
    {
        QFETCH(int, button);
        QFETCH(QString, title);
        QFETCH(QStringList, messages);
        QFETCH(int, verdict);
        QFETCH(int, steps);
        run(button, title);

        QVERIFY(m_screen->result().has_value());
        QCOMPARE(int(m_screen->result()->verdict()), verdict);
        QCOMPARE(h->messages.texts(), messages);
        QCOMPARE(h->messages.calls().last().title, title);
        QCOMPARE(label(QStringLiteral("LblButton")), title);
        // The last step stays on view, with its row current in the grid of Work.
        QCOMPARE(label(QStringLiteral("LblExe_0")), QString::number(steps));
        // For example, seven steps show "step 7 of 7".
        QCOMPARE(label(QStringLiteral("LblStepOf")),
                 QStringLiteral("step %1 of %1").arg(steps));
        auto *grid = findControl<QTableView>(m_screen.get(), QStringLiteral("DBGrid1"));
        QCOMPARE(grid->model()->rowCount(), steps);
        QCOMPARE(grid->model()->columnCount(), 12);
        // Rows count from zero, so the last step's row is steps - 1.
        QCOMPARE(grid->currentIndex().row(), steps - 1);
        // No command may still be running on the unit after the run.
        QCOMPARE(h->unit.runningCommands(), (QList<std::pair<int, int>>{}));
        QVERIFY(!m_screen->isVisible());
    }

    void gridShowsWorkNumberedAndTheCaptions()
    {
        // Language 1 switches the captions to the table's other language.
        h->ctx.selection.Language = 1;
        run(13, QStringLiteral("Step not run (OK)"));
        auto *grid = findControl<QTableView>(m_screen.get(), QStringLiteral("DBGrid1"));
        // The tester checks that the grid's model keeps the model rules while the test reads it.
        QAbstractItemModelTester tester(grid->model());
        QCOMPARE(grid->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Run"));
        // Row 3 is the step that the button leaves unrun.
        QCOMPARE(grid->model()->index(3, 11).data().toString(), QStringLiteral("No"));
        // Column 1 numbers the Work rows from 1.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            QCOMPARE(grid->model()->index(row, 1).data().toInt(), row + 1);
        QCOMPARE(m_screen->windowTitle(), text(1, 4100, 0));
        QCOMPARE(label(QStringLiteral("Label2_1")), text(1, 4103, 0));
    }

    void buttonWithoutStepsEndsAtOnce()
    {
        // Button 50 has no steps, so the run ends with only the end message and no command.
        run(50, QStringLiteral(" ----- "));
        QCOMPARE(h->messages.texts(), QStringList{End});
        // The label shows this caption rather than the title passed to run.
        QCOMPARE(label(QStringLiteral("LblButton")), QStringLiteral("Model Type"));
        QVERIFY(h->unit.commandLog().isEmpty());
    }

    void unitThatDoesNotOpenRunsNoStep()
    {
        // With the unit absent, the power message comes first and no step runs.
        h->faults.setUnitAbsent(true);
        run(2, QStringLiteral("VCR and camera commands (OK)"));
        const QStringList texts = h->messages.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), QStringLiteral("電源をいれてください。"));
        // startsWith allows more text to follow the end message on a failed run.
        QVERIFY(texts.last().startsWith(End));
        QCOMPARE(m_screen->result()->end, ProcessEnd::Failed);
        QVERIFY(h->unit.commandLog().isEmpty());
    }

    void stopEndsHoldsAndWaits_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("atMs");
        QTest::addColumn<bool>("escape");
        // A hold shows its time as h:m:s and a wait as two digits.
        QTest::addColumn<QString>("timeShown");
        QTest::addColumn<QStringList>("messages");
        // Button 2 holds VCR Play 2 s first; button 1 waits 2 s after its three writes.
        QTest::newRow("hold, Stop") << 2 << 500 << false << QStringLiteral("0:0:2")
                                    << QStringList{Stop, End};
        QTest::newRow("hold, Escape") << 2 << 500 << true << QStringLiteral("0:0:2")
                                      << QStringList{Stop, End};
        // Stopping a wait gives only the end message, with no Stop message.
        QTest::newRow("wait, Stop") << 1 << 500 << false << QStringLiteral("02")
                                    << QStringList{End};
        QTest::newRow("wait, Escape") << 1 << 500 << true << QStringLiteral("02")
                                      << QStringList{End};
    }
    void stopEndsHoldsAndWaits()
    {
        QFETCH(int, button);
        QFETCH(int, atMs);
        QFETCH(bool, escape);
        QFETCH(QString, timeShown);
        QFETCH(QStringList, messages);
        QString shown;
        // Runs at 500 ms of the fake clock: it captures the time label, then stops with Escape or
        // a click on Command1.
        h->clock.actAfter(atMs, [&] {
            shown = label(QStringLiteral("LblExe_1"));
            if (escape) {
                QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(findControl<QPushButton>(m_screen.get(),
                                                           QStringLiteral("Command1")),
                                  Qt::LeftButton);
            }
        });
        run(button, QStringLiteral("Stopped"));

        QCOMPARE(shown, timeShown);
        QCOMPARE(m_screen->result()->end, ProcessEnd::Stopped);
        QCOMPARE(h->messages.texts(), messages);
        // Less than atMs plus one second asleep shows that the 2 s hold or wait was cut short.
        QVERIFY(h->clock.sleptMs() < atMs + 1000);
        QCOMPARE(h->unit.runningCommands(), (QList<std::pair<int, int>>{}));
        // The early end switched write-enable off again.
        QCOMPARE(h->unit.byteAt(0, 0xF0), 0x00);
    }

private:
    // Sets the button, rebuilds Work from the button's steps, and shows a new screen; QVERIFY
    // returns from this helper early if Work cannot be made.
    void run(int button, const QString &title)
    {
        ProcessSelection &s = h->ctx.processSelection;
        s.CurrentButton = button;
        s.CurrentButtonTitle = title;
        QVERIFY(ProcessDbTables(h->ctx.databases(), s).Make_ProcessWork().ok());
        m_screen = std::make_unique<Atm_Execution>(h->ctx, s);
        // Timer1 runs the process once the screen is shown; the screen closes at the end.
        m_screen->show();
        // Polls until the run has ended and the screen has closed itself.
        QTRY_VERIFY(!m_screen->isVisible());
    }
    QString label(const QString &name) const
    {
        return findControl<QLabel>(m_screen.get(), name)->text();
    }

    std::unique_ptr<ScreenHarness> h;
    std::unique_ptr<Atm_Execution> m_screen;
};

QTEST_MAIN(TestAtmExecution)
#include "tst_atm_execution.moc"
