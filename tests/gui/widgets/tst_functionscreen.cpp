// The base of the function screens: group look, To Menu, the way back, texts, unit, hourglass.

#include "core/app/appcontext.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/libraryunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "gui/widgets/functionscreen.h"
#include "gui/widgets/waitcursor.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace tavrel;
using tavrel::test::FakeClock;
using tavrel::test::ScriptedMessageService;

namespace {

/// A screen with a label, a To Menu button and a say in whether To Menu may leave.
class SampleScreen : public FunctionScreen {
public:
    SampleScreen(AppContext &ctx, ScreenGroup group) : FunctionScreen(ctx, group)
    {
        setObjectName(QStringLiteral("frmSample"));
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label1_2"));
        toMenu = makeToMenuButton(this);
    }
    using FunctionScreen::applyTexts;
    using FunctionScreen::closeUnit;
    using FunctionScreen::openUnit;

    bool mayLeave() override
    {
        ++asked;
        return leave;
    }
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
        QCOMPARE(m_camcorder.callCount(UnitRoutine::Vorn_Close), 1);
    }

    void closeBoxLeavesWithoutAsking()
    {
        SampleScreen screen(m_ctx, ScreenGroup::Function);
        QSignalSpy back(&screen, &FunctionScreen::returnedToMenu);
        screen.leave = false;
        screen.show();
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
        QTimer::singleShot(0, screen.toMenu, [&screen] {
            QTest::mouseClick(screen.toMenu, Qt::LeftButton);
        });
        QCOMPARE(screen.exec(), int(QDialog::Rejected));
        QCOMPARE(back.count(), 1);
    }

    void aFailedOpenSaysWhyAndKeepsNothingOpen()
    {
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
        QVERIFY(call.text.size() > missing.lastProblem().size()); // the code's text first
    }

    void anAbsentUnitIsReportedThroughTheFaultWrapper()
    {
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

    void waitCursorGoesOnEveryWayOutOfItsScope()
    {
        QVERIFY(QApplication::overrideCursor() == nullptr);
        {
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
    ScriptedMessageService m_messages;
    FakeClock m_clock;
    SimulatedCamcorder m_camcorder;
    FaultInjectingUnit m_faults{m_camcorder, m_clock};
    AppContext m_ctx{m_messages, m_clock, m_faults};
};

QTEST_MAIN(TestFunctionScreen)
#include "tst_functionscreen.moc"
