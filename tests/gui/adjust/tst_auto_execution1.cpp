// The execution screen: the grid and labels of the running step, the run's end as the
// technician is told it, and Stop and Escape leaving the camcorder safe before "Stop".

#include "core/adjust/sequencedemo.h"
#include "core/adjust/sequenceselection.h"
#include "core/app/appcontext.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/unit/simulatedcamcorder.h"
#include "gui/adjust/auto_execution1.h"
#include "support/fakeclock.h"
#include "support/findcontrol.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace tavrel;
using tavrel::test::FakeClock;
using tavrel::test::MessageCall;
using tavrel::test::findControl;
using tavrel::test::ScriptedMessageService;
using tavrel::test::TempHome;

namespace {

/// A fake clock that lets a test act once the run has waited a given time.
class ActingClock final : public FakeClock {
public:
    void sleepMs(int ms) override
    {
        FakeClock::sleepMs(ms);
        if (action && sleptMs() >= actAfterMs) {
            auto act = std::move(action);
            action = nullptr;
            act();
        }
    }
    qint64 actAfterMs = 0;
    std::function<void()> action;
};

} // namespace

class TestAutoExecution1 : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<TempHome>();
        m_ctx = std::make_unique<AppContext>(m_messages, m_clock, m_camcorder, m_home->path());
        m_databases = std::make_unique<RecordDatabaseOpener>(m_ctx->settings());
        m_ctx->setDatabases(*m_databases);
        m_messages.clear();
        m_clock.action = nullptr;
        m_camcorder.resetMemory();
        m_camcorder.resetCallCounts();
        m_ctx->selection.Language = 2;
        m_file = m_home->file(QStringLiteral("demo.adb"));
        QVERIFY(SequenceDemo::write(m_file, QStringLiteral("7139")).ok());
        m_selection = SequenceSelection();
        m_selection.DbPath = m_file;
        m_selection.SequenceTable = QStringLiteral("Main");
        QCOMPARE(m_camcorder.Vorn_Open(0x378), 0);
    }
    void cleanup()
    {
        m_screen.reset();
        m_databases.reset();
        m_ctx.reset();
        m_home.reset();
    }

    void runsToTheEndShowingEachStep()
    {
        choose(1, QStringLiteral("Write enable ON (OK)"));
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::Ended);
        QCOMPARE(lastMessage(), QStringLiteral("     Execution End"));
        QCOMPARE(m_messages.calls().last().title, QStringLiteral("Write enable ON (OK)"));
        QCOMPARE(label(QStringLiteral("LblButton")), QStringLiteral("Write enable ON (OK)"));
        QCOMPARE(label(QStringLiteral("LblExe_0")), QStringLiteral("4"));
        QCOMPARE(label(QStringLiteral("LblExe_1")), QStringLiteral("Bits A5 of F1 are set: OK"));
        auto *grid = findControl<QTableView>(m_screen.get(), QStringLiteral("DBGrid1"));
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(grid->model()->columnCount(), 14);
        QCOMPARE(grid->currentIndex().row(), 3);
        QCOMPARE(grid->model()->index(0, 7).data().toString(), QStringLiteral("Write"));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QAbstractItemModelTester tester(grid->model());
        QVERIFY(!m_screen->isVisible());
    }

    void endsByNgWithItsMessageOnly()
    {
        m_camcorder.setByte(5, 0xE0, -1);
        choose(9, QStringLiteral("Address without data (NG)"));
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::Ng);
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("NG - ''Page 5 E0 holds no data: NG expected''")});
        QCOMPARE(m_messages.calls().last().title, QStringLiteral("Tavrel - Action:''Check''"));
        QCOMPARE(m_messages.calls().last().icon, MsgIcon::Critical);
    }

    void emptySequenceStartsNoRun()
    {
        choose(50, QString());
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::NoData);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Data is not set.")});
        QCOMPARE(label(QStringLiteral("LblButton")), QString());
        QCOMPARE(m_camcorder.callCount(UnitRoutine::SVorn_Read), 0);
    }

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
        m_messages.answer(button);
        choose(4, QStringLiteral("Operator picture check (OK or NG)"));
        run();

        const MessageCall &box = m_messages.calls().first();
        QCOMPARE(box.kind, MessageCall::Kind::CustomBox);
        QCOMPARE(box.customButtons, (QStringList{QStringLiteral("OK"), QStringLiteral("NG"),
                                                 QStringLiteral("STOP")}));
        QCOMPARE(box.icon, MsgIcon::Information);
        QCOMPARE(int(m_screen->result().end), end);
        QCOMPARE(lastMessage(), last);
        QCOMPARE(m_messages.calls().size(), 2);
    }

    void stopAndEscapeLeaveWriteEnableOff_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape") << true;
    }
    void stopAndEscapeLeaveWriteEnableOff()
    {
        QFETCH(bool, escape);
        choose(2, QStringLiteral("Video level adjust (OK)"));
        // Step 3 waits 200 ms after write-enable went on; Stop comes in the middle of it.
        m_clock.actAfterMs = 100;
        m_clock.action = [this, escape] {
            if (escape)
                QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
            else
                QTest::mouseClick(findControl<QPushButton>(m_screen.get(),
                                                           QStringLiteral("Command1")),
                                  Qt::LeftButton);
        };
        run();

        QCOMPARE(m_screen->result().end, AdjustmentEnd::Stopped);
        QCOMPARE(label(QStringLiteral("LblExe_0")), QStringLiteral("3"));
        QCOMPARE(m_camcorder.byteAt(0, 0xF0), 0x00);
        QCOMPARE(m_camcorder.byteAt(0, 0xF1), 0x00);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("        Stop")});
        QVERIFY(m_clock.sleptMs() < 200);
    }

private:
    void choose(int butNo, const QString &title)
    {
        m_selection.CurrentButNo = butNo;
        m_selection.CurrentTitle = title;
    }
    void run()
    {
        m_screen = std::make_unique<Auto_Execution1>(*m_ctx, m_selection);
        m_screen->setWriteEnable({{0, 0xF0}, {0, 0xF1}});
        // Timer1 runs the sequence once the screen is shown; the screen closes at the end.
        m_screen->show();
        QTRY_VERIFY(!m_screen->isVisible());
    }
    QString label(const QString &name) const
    {
        return findControl<QLabel>(m_screen.get(), name)->text();
    }
    QString lastMessage() const
    {
        return m_messages.texts().value(m_messages.texts().size() - 1);
    }

    std::unique_ptr<TempHome> m_home;
    ScriptedMessageService m_messages;
    ActingClock m_clock;
    SimulatedCamcorder m_camcorder;
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<RecordDatabaseOpener> m_databases;
    SequenceSelection m_selection;
    std::unique_ptr<Auto_Execution1> m_screen;
    QString m_file;
};

QTEST_MAIN(TestAutoExecution1)
#include "tst_auto_execution1.moc"
