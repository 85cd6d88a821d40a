// The base of the function screens: group look, To Menu, the way back, texts, unit, hourglass.

#include "core/unit/libraryunit.h"
#include "gui/widgets/functionscreen.h"
#include "gui/widgets/waitcursor.h"
#include "support/screenharness.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

using namespace tavrel;

namespace {

/// A screen with a label, a To Menu button and a say in whether To Menu may leave.
class SampleScreen : public FunctionScreen {
public:
    SampleScreen(AppContext &ctx, ScreenGroup group) : FunctionScreen(ctx, group)
    {
        // applyTexts finds controls by object name, so the screen and label names here are what
        // the captions in textsGoToTheControlsByObjectName refer to.
        setObjectName(QStringLiteral("frmSample"));
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(this);
        // The suffix matches a caption for control Label1 at index 2, which that test expects to
        // land on this label.
        label->setObjectName(QStringLiteral("Label1_2"));
        layout->addWidget(label);
        // The button is expected to come back named CmdExit with the text "To Menu", as
        // toMenuLeavesOnceAndClosesTheUnitItOpened checks.
        toMenu = makeToMenuButton(this);
        layout->addWidget(toMenu);
    }
    using FunctionScreen::applyTexts;
    using FunctionScreen::closeUnit;
    using FunctionScreen::holdUnit;
    using FunctionScreen::menuBar;
    using FunctionScreen::openUnit;
    using FunctionScreen::runHost;
    using FunctionScreen::setEscapeLeaves;
    using FunctionScreen::setWaitCursor;

    /// A run of steps that lets events through between them, as a transfer does; it ends
    /// early when Stop is asked. Returns the steps done.
    int run(int steps, const std::function<void(int)> &beforeStep = {})
    {
        // Stop is checked before each step, so a stop seen while events go through during step 0
        // ends the run after 1 step.
        runHost().begin();
        setWaitCursor(true);
        int done = 0;
        for (; done < steps && !runHost().stopRequested(); ++done) {
            if (beforeStep)
                beforeStep(done);
            runHost().letEventsThrough();
        }
        // The hourglass is turned off before the run ends, which
        // escapeStopsARunAndNeverLeavesTheScreen checks through the override cursor.
        setWaitCursor(false);
        runHost().end();
        return done;
    }

    // Counts each question, so tests can tell which ways out consult the screen and which leave
    // without asking.
    bool mayLeave() override
    {
        ++asked;
        return leave;
    }
    // Records whether the unit is still open when ending() runs, which shows that ending comes
    // before the unit is closed.
    void ending() override { unitOpenAtEnd = unitOpen(); }

    QPushButton *toMenu = nullptr;
    bool leave = true;
    int asked = 0;
    bool unitOpenAtEnd = false;
};

} // namespace

class TestFunctionScreen : public QObject {
    Q_OBJECT

private slots:
    // QTest keeps one test object for all functions, so the shared harness is reset here; the unit
    // is set again because aFailedOpenSaysWhyAndKeepsNothingOpen replaces it.
    void init()
    {
        m_messages.clear();
        m_camcorder.resetCallCounts();
        m_faults.setUnitAbsent(false);
        m_ctx.setUnit(m_faults);
        m_ctx.selection.PortAddress = QStringLiteral("378");
    }

    void groupColours_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QColor>("color");
        QTest::newRow("function") << int(ScreenGroup::Function) << QColor(192, 255, 192);
        QTest::newRow("adjustment") << int(ScreenGroup::Adjustment) << QColor(255, 224, 192);
        QTest::newRow("menu") << int(ScreenGroup::Menu) << QColor(192, 192, 255);
    }
    void groupColours()
    {
        QFETCH(int, group);
        QFETCH(QColor, color);
        SampleScreen screen(m_ctx, ScreenGroup(group));
        QCOMPARE(screen.palette().color(QPalette::Window), color);
        QVERIFY(screen.autoFillBackground());
    }

    void plainScreenKeepsTheSystemLook()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Plain);
        // The Plain group has no colour, so the screen keeps the application palette and does not
        // fill its background.
        QVERIFY(!FunctionScreen::groupColor(ScreenGroup::Plain).isValid());
        QCOMPARE(screen.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
        QVERIFY(!screen.autoFillBackground());
    }

    void toMenuLeavesOnceAndClosesTheUnitItOpened()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        QCOMPARE(screen.toMenu->objectName(), QStringLiteral("CmdExit"));
        QCOMPARE(screen.toMenu->text(), QStringLiteral("To Menu"));
        QCOMPARE(screen.toMenu->toolTip(), QStringLiteral("Return to the menu. "));
        screen.show();
        // Opening through the screen marks the unit as the screen's own, so leaving the screen
        // later closes it.
        QCOMPARE(screen.openUnit(), VornResult(0));
        QVERIFY(m_camcorder.isOpen());

        // The screen says no: it stays, the unit stays open, the menu is not told.
        screen.leave = false;
        QTest::mouseClick(screen.toMenu, Qt::LeftButton);
        QCOMPARE(screen.asked, 1);
        QVERIFY(screen.isVisible());
        QCOMPARE(back.count(), 0);
        QVERIFY(m_camcorder.isOpen());

        screen.leave = true;
        QTest::mouseClick(screen.toMenu, Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QVERIFY(screen.ended());
        QVERIFY(screen.unitOpenAtEnd); // the screen's own ending comes before the close
        QVERIFY(!m_camcorder.isOpen());
        QCOMPARE(back.count(), 1);

        // Every other way out after that changes nothing.
        screen.close();
        screen.done(QDialog::Accepted);
        QCOMPARE(back.count(), 1);
        // After the first leave, close() and done() neither signal the menu again nor close the
        // unit a second time.
        QCOMPARE(m_camcorder.callCount(UnitRoutine::Vorn_Close), 1);
    }

    void closeBoxLeavesWithoutAsking()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        screen.leave = false;
        screen.show();
        // The close box never calls mayLeave: the screen leaves even though leave is false.
        screen.close();
        QCOMPARE(screen.asked, 0);
        QCOMPARE(back.count(), 1);
        // The unit was never opened by this screen: it is not closed either (the menu's).
        QCOMPARE(m_camcorder.callCount(UnitRoutine::Vorn_Close), 0);
    }

    void aModalScreenEndsItsLoopThroughTheSameWay()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        // The zero-delay timer fires inside exec's own event loop, so the To Menu click must end
        // that loop and return Rejected.
        QTimer::singleShot(0, screen.toMenu, [&screen] {
            QTest::mouseClick(screen.toMenu, Qt::LeftButton);
        });
        QCOMPARE(screen.exec(), int(QDialog::Rejected));
        QCOMPARE(back.count(), 1);
    }

    void aFailedOpenSaysWhyAndKeepsNothingOpen()
    {
        // A unit with an empty path that refuses with a given problem text; the open must return
        // -2 and show one Critical message.
        LibraryUnit missing{QString()};
        missing.refuse(QStringLiteral("The driver library unit/x.so cannot be loaded."));
        m_ctx.setUnit(missing);
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QCOMPARE(screen.openUnit(), VornResult(-2));
        QVERIFY(!screen.unitOpen());
        QCOMPARE(m_messages.calls().size(), 1);
        const test::MessageCall call = m_messages.calls().first();
        QCOMPARE(call.icon, MsgIcon::Critical);
        QVERIFY2(call.text.endsWith(QStringLiteral("unit/x.so cannot be loaded.")),
                 qPrintable(call.text));
        // The message ends with the unit's problem but is longer than it, because other text comes
        // before it.
        QVERIFY(call.text.size() > missing.lastProblem().size()); // the code's text first
    }

    void anAbsentUnitIsReportedThroughTheFaultWrapper()
    {
        // The fault wrapper makes the unit absent; any negative result counts, and the later close
        // must not call Vorn_Close.
        m_faults.setUnitAbsent(true);
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QVERIFY(screen.openUnit() < 0);
        QCOMPARE(m_messages.calls().size(), 1);
        screen.close();
        QCOMPARE(m_camcorder.callCount(UnitRoutine::Vorn_Close), 0);
    }

    void textsGoToTheControlsByObjectName()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        // The first caption has no control and sets the title; Label1 at 2 reaches Label1_2. Only
        // the Missing control is reported as a problem, and the frmOther caption is skipped
        // silently.
        const QList<ScreenCaption> captions = {
            {QStringLiteral("frmSample"), QString(), -1, QStringLiteral("Sample Screen")},
            {QStringLiteral("frmSample"), QStringLiteral("Label1"), 2, QStringLiteral("Page")},
            {QStringLiteral("frmSample"), QStringLiteral("Missing"), -1, QStringLiteral("x")},
            {QStringLiteral("frmOther"), QStringLiteral("Label1"), 2, QStringLiteral("No")},
        };
        const QStringList problems = screen.applyTexts(captions);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Sample Screen"));
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("Label1_2"))->text(),
                 QStringLiteral("Page"));
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().contains(QStringLiteral("Missing")));
    }

    void escapeStopsARunAndNeverLeavesTheScreen()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        screen.show();

        // Idle: Escape is no way out (no run to stop either).
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(screen.isVisible());
        QVERIFY(!screen.runHost().stopRequested());

        // Escape queued before the run is seen at its first pass and ends it there; a click
        // on To Menu meanwhile is held back, not taken as a second command.
        screen.leave = true;
        // Both events wait in the queue: the Escape is handled during the first letEventsThrough
        // and ends the run there, so run returns 1.
        QCoreApplication::postEvent(&screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape,
                                                           Qt::NoModifier));
        const auto postClick = [&screen](int step) {
            if (step != 0)
                return;
            const QPointF at = QRectF(screen.toMenu->rect()).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QCoreApplication::postEvent(
                    screen.toMenu, new QMouseEvent(type, at, screen.toMenu->mapToGlobal(at),
                                                   Qt::LeftButton, Qt::LeftButton,
                                                   Qt::NoModifier));
            }
        };
        QCOMPARE(screen.run(5, postClick), 1);
        // Letting events through once more still leaves asked at 0, so the queued click was
        // dropped rather than delayed.
        QCoreApplication::processEvents();
        QCOMPARE(screen.asked, 0);
        QVERIFY(screen.runHost().stopRequested());
        QVERIFY(!screen.running());
        QVERIFY(screen.isVisible());
        QCOMPARE(back.count(), 0);
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // The next run starts afresh.
        QCOMPARE(screen.run(3), 3);
        QVERIFY(!screen.runHost().stopRequested());
    }

    void aScreenThatAsksLeavesOnEscape()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Plain);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        // This opt-in turns Escape into a way out that, like the close box, does not ask the
        // screen.
        screen.setEscapeLeaves(true);
        screen.show();
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QCOMPARE(back.count(), 1);
        QCOMPARE(screen.asked, 0); // like the close box, without asking
    }

    void aRunningScreenCannotBeLeft()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        screen.show();
        QCOMPARE(screen.openUnit(), VornResult(0));
        // While a run is going, close, done and leaveToMenu are all ignored; the QVERIFY here
        // returns only from the lambda.
        screen.run(1, [&screen](int) {
            screen.close();
            screen.done(QDialog::Rejected);
            screen.leaveToMenu();
            QVERIFY(screen.isVisible());
        });
        QCOMPARE(screen.asked, 0);
        QCOMPARE(back.count(), 0);
        QVERIFY(m_camcorder.isOpen());

        screen.close(); // the run is over: now it goes
        QCOMPARE(back.count(), 1);
        QVERIFY(!m_camcorder.isOpen());
    }

    void aUnitOpenedElsewhereIsClosedWhenHeld()
    {
        // A link check opened the unit for the screen after its own open failed.
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        screen.show();
        // The unit is opened straight on the camcorder, not through the screen; holdUnit makes the
        // screen treat it as its own, so close() closes it.
        QCOMPARE(m_camcorder.Vorn_Open(0x378), VornResult(0));
        screen.holdUnit();
        QVERIFY(screen.unitOpen());
        screen.close();
        QVERIFY(!m_camcorder.isOpen());
        QCOMPARE(m_camcorder.callCount(UnitRoutine::Vorn_Close), 1);
    }

    void theHourglassGoesWhenTheScreenEnds()
    {
        {
            SampleScreen screen(m_ctx, ScreenGroup::Function);
            screen.show();
            screen.setWaitCursor(true);
            // Setting the hourglass twice still needs only one restore; the cursor is gone after
            // close().
            screen.setWaitCursor(true); // once on is on: one restore ends it
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            screen.close();
            QVERIFY(QApplication::overrideCursor() == nullptr);
        }
        {
            SampleScreen screen(m_ctx, ScreenGroup::Function);
            // Destroying the screen without leaving it must also remove the hourglass.
            screen.setWaitCursor(true);
        } // destroyed without being left
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void menuBarSitsAboveTheScreen()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        // menuBar() returns the same bar on each call, and the bar goes into the layout's menu bar
        // slot above the label.
        QMenuBar *bar = screen.menuBar();
        QCOMPARE(screen.menuBar(), bar);
        bar->addMenu(QStringLiteral("File"));
        screen.show();
        QCOMPARE(screen.layout()->menuBar(), bar);
        QVERIFY(bar->geometry().bottom() <= screen.findChild<QLabel *>()->geometry().top());
    }

    void waitCursorGoesOnEveryWayOutOfItsScope()
    {
        QVERIFY(QApplication::overrideCursor() == nullptr);
        {
            // WaitCursor restores the cursor when its scope ends, including when an exception
            // unwinds it.
            WaitCursor wait;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
        try {
            WaitCursor wait;
            throw std::runtime_error("stopped");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

private:
    // Members are set up in the order they are declared, so the harness exists before the
    // references below are bound to its parts.
    test::ScreenHarness m_harness;
    test::ScriptedMessageService &m_messages = m_harness.messages;
    SimulatedCamcorder &m_camcorder = m_harness.unit;
    FaultInjectingUnit &m_faults = m_harness.faults;
    AppContext &m_ctx = m_harness.ctx;
};

QTEST_MAIN(TestFunctionScreen)
#include "tst_functionscreen.moc"
