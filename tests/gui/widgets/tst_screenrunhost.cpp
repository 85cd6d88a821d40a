// A screen as the host of its runs: progress and status, input held back between steps,
// Stop and Escape, questions through the message service.

#include "gui/widgets/screenrunhost.h"

#include "support/screenharness.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace tavrel;

namespace {

/// A small screen with what a run shows itself in, its Stop button, and a button and an edit
/// box the technician might reach for meanwhile.
struct RunScreen {
    QWidget window;
    QProgressBar *progress = new QProgressBar(&window);
    QLabel *status = new QLabel(&window);
    QPushButton *stop = new QPushButton(QStringLiteral("Stop"), &window);
    QPushButton *other = new QPushButton(QStringLiteral("Other"), &window);
    QLineEdit *box = new QLineEdit(&window);
    ScreenRunHost host;
    int otherClicks = 0;

    explicit RunScreen(AppContext &ctx) : host(ctx, window)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{progress, status, stop, other, box})
            layout->addWidget(w);
        host.showRunIn(progress, status);
        host.setStopButton(stop);
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
    }

    /// A run of steps that lets events through between them, as a transfer does; it ends
    /// early when Stop is asked. Returns the steps done.
    int run(int steps, const std::function<void(int)> &beforeStep = {})
    {
        host.begin();
        int done = 0;
        for (; done < steps && !host.stopRequested(); ++done) {
            if (beforeStep)
                beforeStep(done);
            host.letEventsThrough();
        }
        host.end();
        return done;
    }
};

/// A click on widget waiting in the queue, as the technician's click during a step.
void postClick(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(widget, new QMouseEvent(type, at, widget->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
    }
}

void postKey(QObject *receiver, Qt::Key key, const QString &text = {})
{
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

/// Where widget is in its native window.
QPoint inWindow(QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

} // namespace

class TestScreenRunHost : public QObject {
    Q_OBJECT

private slots:
    void init() { m_harness.messages.clear(); }

    void progressAndStatusReachTheWidgets()
    {
        RunScreen screen(m_harness.ctx);
        RunHost &host = screen.host;
        host.setProgressMaximum(0); // a run of nothing still has a bar to fill
        QCOMPARE(screen.progress->maximum(), 1);
        host.setProgressMaximum(4);
        host.setProgressValue(3);
        host.setProgressValue(5); // beyond the end: the bar keeps what it showed
        QCOMPARE(screen.progress->value(), 3);
        host.setStatus(QStringLiteral("Reading: 1"));
        QCOMPARE(screen.status->text(), QStringLiteral("Reading: 1"));
        QCOMPARE(&host.clock(), &m_harness.ctx.clock());

        // A screen without a bar or a status line runs all the same.
        ScreenRunHost bare(m_harness.ctx, screen.window);
        bare.setProgressMaximum(4);
        bare.setProgressValue(2);
        bare.setStatus(QStringLiteral("Writing: 0"));
        bare.letEventsThrough();
        QCOMPARE(screen.progress->value(), 3);
        QCOMPARE(screen.status->text(), QStringLiteral("Reading: 1"));
    }

    void aQuestionGoesThroughTheMessageService()
    {
        RunScreen screen(m_harness.ctx);
        m_harness.messages.answer(MsgResult::No);
        QCOMPARE(screen.host.ask(QStringLiteral("Write without a backup?"), 1000),
                 OperatorAnswer::No);
        QCOMPARE(screen.host.ask(QStringLiteral("Go on?"), 1000), OperatorAnswer::Yes);

        const QList<test::MessageCall> &calls = m_harness.messages.calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.first().text, QStringLiteral("Write without a backup?"));
        QCOMPARE(calls.first().title, programTitle());
        QCOMPARE(calls.first().icon, MsgIcon::Question);
        QCOMPARE(calls.first().buttons, MsgButtons::YesNo);
    }

    void stopAndEscapeEndARunAtItsNextLook_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("done");
        QTest::newRow("Stop clicked") << "stop posted" << 1;
        QTest::newRow("Stop clicked on the screen") << "stop clicked" << 1;
        QTest::newRow("Escape to the screen") << "escape posted" << 1;
        QTest::newRow("Escape in an edit box") << "escape in box" << 1;
        QTest::newRow("Escape typed on the screen") << "escape typed" << 1;
        QTest::newRow("Escape in another window") << "escape elsewhere" << 5;
    }
    void stopAndEscapeEndARunAtItsNextLook()
    {
        QFETCH(QString, how);
        QFETCH(int, done);
        RunScreen screen(m_harness.ctx);
        QWidget elsewhere;
        screen.window.show();
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        QWindow *native = screen.window.windowHandle();

        const auto act = [&](int step) {
            if (step != 0)
                return;
            // Posted input waits in the queue; "clicked" and "typed" come through the native
            // window while the run lets events through.
            if (how == u"stop posted")
                postClick(screen.stop);
            else if (how == u"escape posted")
                postKey(&screen.window, Qt::Key_Escape);
            else if (how == u"escape in box")
                postKey(screen.box, Qt::Key_Escape);
            else if (how == u"escape elsewhere")
                postKey(&elsewhere, Qt::Key_Escape);
            else if (how == u"stop clicked")
                QTimer::singleShot(0, &screen.window, [&] {
                    QTest::mouseClick(native, Qt::LeftButton, {}, inWindow(screen.stop));
                });
            else if (how == u"escape typed")
                QTimer::singleShot(0, &screen.window,
                                   [&] { QTest::keyClick(native, Qt::Key_Escape); });
        };
        QCOMPARE(screen.run(5, act), done);
        QCOMPARE(screen.host.stopRequested(), done < 5);
        QVERIFY(!screen.host.running());

        // The next run starts afresh.
        QCOMPARE(screen.run(3), 3);
        QVERIFY(!screen.host.stopRequested());
    }

    void otherInputIsHeldBackDuringARun()
    {
        RunScreen screen(m_harness.ctx);
        screen.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
        const auto reachForTheScreen = [&screen] {
            postClick(screen.other);
            postKey(screen.box, Qt::Key_X, QStringLiteral("x"));
            QTimer::singleShot(0, &screen.window, [&screen] {
                QTest::mouseClick(screen.window.windowHandle(), Qt::LeftButton, {},
                                  inWindow(screen.other));
            });
        };

        const int done = screen.run(2, [&](int step) {
            if (step == 0)
                reachForTheScreen();
        });
        QCOMPARE(done, 2);
        QCOMPARE(screen.otherClicks, 0);
        QCOMPARE(screen.box->text(), QString());

        // Outside a run the same input reaches the screen, and Stop asks nothing of the next
        // run.
        reachForTheScreen();
        QTest::qWait(20);
        QCOMPARE(screen.otherClicks, 2);
        QCOMPARE(screen.box->text(), QStringLiteral("x"));
        QTest::mouseClick(screen.stop, Qt::LeftButton);
        QVERIFY(!screen.host.stopRequested());
        QCOMPARE(screen.run(2), 2);
    }

private:
    test::ScreenHarness m_harness;
};

QTEST_MAIN(TestScreenRunHost)
#include "tst_screenrunhost.moc"
