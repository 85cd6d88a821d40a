/*
 * Tests mdlWinHook, a static registry of clsWinHook subscribers per hook type that sees key events
 * before the focused control does. Install and Remove keep one entry per subscriber in install
 * order; a keyboard event runs each subscriber's HookProc in turn, and a subscriber may rewrite
 * wParam for the ones after it or clear nextProc to stop the chain and keep the key from the
 * control. Because the registry is shared, each test removes everything it installed. The last
 * test checks how a QKeyEvent becomes the key code and flag word the subscribers receive.
 */
#include "gui/app/clswinhook.h"
#include "gui/app/mdlwinhook.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace tavrel;

namespace {

// One HookProc call as seen on entry, before any reaction changed the values.
struct HookCall {
    int hookType;
    int nCode;
    int wParam;
    int lParam;
};

/// A subscriber that records its calls and then runs an optional reaction.
class Recorder : public clsWinHook {
public:
    using Reaction = std::function<void(int &wParam, int &lParam, bool &nextProc)>;
    explicit Recorder(Reaction reaction = {}) : m_reaction(std::move(reaction)) {}

    // Records first, so calls hold what this subscriber received; the reaction then works on the
    // same references, so a changed wParam or a cleared nextProc reaches the hook's dispatch.
    void HookProc(int hookType, int nCode, int &wParam, int &lParam, bool &nextProc) override
    {
        calls.append({hookType, nCode, wParam, lParam});
        if (m_reaction)
            m_reaction(wParam, lParam, nextProc);
    }

    QList<HookCall> calls;

private:
    Reaction m_reaction;
};

/// The execution screens' hook: Escape going down clicks Stop and is swallowed.
class StopOnEscape : public clsWinHook {
public:
    explicit StopOnEscape(QPushButton *stop) : m_stop(stop) {}
    void HookProc(int hookType, int, int &wParam, int &lParam, bool &nextProc) override
    {
        // lParam is negative for a release, so only the press of Escape, code 27, is acted on; its
        // release passes on.
        if (hookType == mdlWinHook::kKeyboard && lParam >= 0 && wParam == 27) {
            // Queued, so Stop is clicked from the event loop after the hook has returned, not
            // during the key dispatch; the test therefore waits for the click with QTRY_COMPARE.
            QMetaObject::invokeMethod(m_stop, "click", Qt::QueuedConnection);
            nextProc = false;
        }
    }

private:
    QPushButton *m_stop;
};

/// Counts the key events a control receives.
class KeySpy : public QObject {
public:
    // Key codes of the presses that reached the filtered control.
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // Returning false lets every event go on to the control, so the spy only watches.
        return false;
    }
};

/// A screen with a focused text box and a Stop button; Escape would otherwise close it.
struct Screen {
    // The dialog is shown and activated and the edit focused, so key clicks on window() go to the
    // edit unless a hook swallows them; tests still wait for the dialog to become active.
    Screen()
    {
        auto *layout = new QVBoxLayout(&dialog);
        edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("Text1"));
        stop = new QPushButton(QStringLiteral("Stop"), &dialog);
        stop->setObjectName(QStringLiteral("Command1"));
        layout->addWidget(edit);
        layout->addWidget(stop);
        edit->installEventFilter(&spy);
        dialog.show();
        dialog.activateWindow();
        edit->setFocus();
    }
    QWindow *window() const { return dialog.windowHandle(); }

    // A QDialog rejects and hides on Escape, which the tests use to see whether Escape got
    // through.
    QDialog dialog;
    QLineEdit *edit;
    QPushButton *stop;
    KeySpy spy;
};

} // namespace

class TestMdlWinHook : public QObject {
    Q_OBJECT

private slots:
    void installKeepsOneEntryPerSubscriberAndIgnoresUnknownTypes();
    void escapeClicksStopAndNeverReachesTheFocusedControl();
    void subscribersRunInOrderUntilOneSwallowsTheKey();
    void subscriberMayRemoveItselfWhileCalled();
    void keyCodesAndFlags_data();
    void keyCodesAndFlags();
};

void TestMdlWinHook::installKeepsOneEntryPerSubscriberAndIgnoresUnknownTypes()
{
    // Types -2, 13 and 99 are not accepted: Install ignores them, and isHooked stays false for the
    // two checked.
    Recorder a, b, c;
    for (int type : {-2, 13, 99})
        mdlWinHook::Install(type, &a);
    for (int type : {-2, 13})
        QVERIFY(!mdlWinHook::isHooked(type));

    mdlWinHook::Install(2, &a);
    mdlWinHook::Install(2, &b);
    // Installing a subscriber already listed adds nothing and does not move it, so the order stays
    // a, b, c.
    mdlWinHook::Install(2, &a);
    mdlWinHook::Install(2, &c);
    QCOMPARE(mdlWinHook::subscribers(2), (QList<clsWinHook *>{&a, &b, &c}));
    QVERIFY(mdlWinHook::isHooked(2));
    QVERIFY(!mdlWinHook::isHooked(7));

    mdlWinHook::Remove(2, &b);
    QCOMPARE(mdlWinHook::subscribers(2), (QList<clsWinHook *>{&a, &c}));
    mdlWinHook::Remove(2, &b);   // not in the list any more
    mdlWinHook::Remove(13, &a);  // no such type
    QCOMPARE(mdlWinHook::subscribers(2), (QList<clsWinHook *>{&a, &c}));

    // Other types keep lists of their own.
    mdlWinHook::Install(-1, &b);
    mdlWinHook::Install(12, &b);
    QVERIFY(mdlWinHook::isHooked(-1) && mdlWinHook::isHooked(12));
    mdlWinHook::Remove(-1, &b);
    mdlWinHook::Remove(12, &b);

    mdlWinHook::Remove(2, &a);
    // The type stays hooked while any subscriber remains.
    QVERIFY(mdlWinHook::isHooked(2));
    mdlWinHook::Remove(2, &c);
    QVERIFY(mdlWinHook::subscribers(2).isEmpty());
    // Sweeps the whole accepted range, so no type is left hooked for the tests that follow in the
    // shared registry.
    for (int type = mdlWinHook::kFirstHookType; type <= mdlWinHook::kLastHookType; ++type)
        QVERIFY2(!mdlWinHook::isHooked(type), qPrintable(QString::number(type)));
}

void TestMdlWinHook::escapeClicksStopAndNeverReachesTheFocusedControl()
{
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.dialog));
    // Counts clicks of Stop, which arrive only once the queued invoke has run.
    QSignalSpy stopped(screen.stop, &QPushButton::clicked);
    StopOnEscape hook(screen.stop);
    mdlWinHook::Install(mdlWinHook::kKeyboard, &hook);

    QTest::keyClick(screen.window(), Qt::Key_Escape);
    QTRY_COMPARE(stopped.count(), 1);
    // The filter on the edit never saw Escape: the hook swallowed the press before any widget
    // received it.
    QVERIFY(!screen.spy.keys.contains(Qt::Key_Escape));
    QVERIFY(screen.dialog.isVisible());  // the dialog never saw Escape either

    // Other keys go on to the control.
    QTest::keyClick(screen.window(), 'a');
    QTest::keyClick(screen.window(), 'b');
    // With StopOnEscape still installed, letters are not swallowed and are typed normally.
    QCOMPARE(screen.edit->text(), QStringLiteral("ab"));

    // Once removed, Escape is the dialog's again.
    mdlWinHook::Remove(mdlWinHook::kKeyboard, &hook);
    QVERIFY(!mdlWinHook::isHooked(mdlWinHook::kKeyboard));
    QTest::keyClick(screen.window(), Qt::Key_Escape);
    // Without the hook, Escape reaches the edit and then the dialog, which rejects and hides;
    // stopped stays at 1.
    QVERIFY(screen.spy.keys.contains(Qt::Key_Escape));
    QVERIFY(!screen.dialog.isVisible());
    QCOMPARE(stopped.count(), 1);
}

void TestMdlWinHook::subscribersRunInOrderUntilOneSwallowsTheKey()
{
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.dialog));
    // The first changes the key code the later ones see and swallows X.
    Recorder first([](int &wParam, int &, bool &nextProc) {
        // X is swallowed on press and release alike, since wParam is X both times; any other key
        // reaches the second subscriber as its code plus 1000.
        if (wParam == 'X')
            nextProc = false;
        else
            wParam += 1000;
    });
    Recorder second;
    mdlWinHook::Install(mdlWinHook::kKeyboard, &first);
    mdlWinHook::Install(mdlWinHook::kKeyboard, &second);

    QTest::keyClick(screen.window(), Qt::Key_Y);
    QCOMPARE(first.calls.size(), 2);  // down and up
    QCOMPARE(second.calls.size(), 2);
    // Type 2 is kKeyboard, and the hook passes kHcAction as nCode.
    QCOMPARE(first.calls.at(0).hookType, 2);
    QCOMPARE(first.calls.at(0).nCode, mdlWinHook::kHcAction);
    QCOMPARE(first.calls.at(0).wParam, int('Y'));
    // Y is code 89, so second saw 1089: the first subscriber's change to the reference carried
    // over.
    QCOMPARE(second.calls.at(0).wParam, int('Y') + 1000);
    QVERIFY(first.calls.at(0).lParam >= 0);
    // The press has a non-negative lParam, the release a negative one.
    QVERIFY(first.calls.at(1).lParam < 0);
    // Nothing was swallowed, so the edit typed a lower-case y.
    QCOMPARE(screen.edit->text(), QStringLiteral("y"));

    QTest::keyClick(screen.window(), Qt::Key_X);
    // first saw both events of X and stopped each, so second stayed at two calls and the edit kept
    // its y.
    QCOMPARE(first.calls.size(), 4);
    QCOMPARE(second.calls.size(), 2);
    QCOMPARE(screen.edit->text(), QStringLiteral("y"));

    mdlWinHook::Remove(mdlWinHook::kKeyboard, &first);
    mdlWinHook::Remove(mdlWinHook::kKeyboard, &second);
}

void TestMdlWinHook::subscriberMayRemoveItselfWhileCalled()
{
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.dialog));
    // Filled in after construction, so the lambda captures the pointer by reference.
    Recorder *self = nullptr;
    Recorder leaving([&self](int &, int &, bool &) {
        mdlWinHook::Remove(mdlWinHook::kKeyboard, self);
    });
    self = &leaving;
    Recorder staying;
    mdlWinHook::Install(mdlWinHook::kKeyboard, &leaving);
    mdlWinHook::Install(mdlWinHook::kKeyboard, &staying);

    QTest::keyPress(screen.window(), Qt::Key_A);
    QCOMPARE(leaving.calls.size(), 1);
    // Removing itself mid-dispatch did not make the dispatch skip staying, the subscriber after
    // it.
    QCOMPARE(staying.calls.size(), 1);
    QTest::keyRelease(screen.window(), Qt::Key_A);
    // On release only staying is left.
    QCOMPARE(leaving.calls.size(), 1);
    QCOMPARE(staying.calls.size(), 2);

    // The last subscriber leaving from inside its own call takes the hook down safely.
    Recorder *last = nullptr;
    Recorder closing([&last](int &, int &, bool &) {
        mdlWinHook::Remove(mdlWinHook::kKeyboard, last);
    });
    last = &closing;
    // staying is removed first so that closing is the only subscriber.
    mdlWinHook::Remove(mdlWinHook::kKeyboard, &staying);
    mdlWinHook::Install(mdlWinHook::kKeyboard, &closing);
    QTest::keyClick(screen.window(), Qt::Key_B);
    QCOMPARE(closing.calls.size(), 1);
    // closing removed itself during the press, leaving no keyboard subscriber; it got no release
    // call, and the key still reached the edit.
    QVERIFY(!mdlWinHook::isHooked(mdlWinHook::kKeyboard));
    QCOMPARE(screen.edit->text(), QStringLiteral("ab"));
}

void TestMdlWinHook::keyCodesAndFlags_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("release");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("flags");

    // Flag word of a plain release; its top bit makes the int negative.
    const int up = int(0xC0000001u);
    QTest::newRow("escape down") << int(Qt::Key_Escape) << 0 << false << false << 27 << 1;
    QTest::newRow("escape up") << int(Qt::Key_Escape) << 0 << true << false << 27 << up;
    // The low bits are 1 in every row; auto-repeat gives 0x40000001 and Alt 0x20000001. Letters
    // and digits map to their character codes (A is 65, 7 is 55), Enter and Return both give 13,
    // and a key with no code gives 0.
    QTest::newRow("held") << int(Qt::Key_A) << 0 << false << true << 65 << 0x40000001;
    QTest::newRow("alt") << int(Qt::Key_F) << int(Qt::AltModifier) << false << false << 70
                         << 0x20000001;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 0 << false << false << 13 << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << false << false << 13 << 1;
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << false << false << 55 << 1;
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << false << false << 37 << 1;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << false << false << 40 << 1;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << false << false << 112 << 1;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << false << false << 8 << 1;
    QTest::newRow("unknown") << int(Qt::Key_VolumeUp) << 0 << false << false << 0 << 1;
}

void TestMdlWinHook::keyCodesAndFlags()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, release);
    QFETCH(bool, autoRepeat);
    QFETCH(int, code);
    QFETCH(int, flags);
    // Built by hand, so the conversion is checked without any window or installed hook.
    const QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key,
                          Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QCOMPARE(mdlWinHook::virtualKey(event), code);
    QCOMPARE(mdlWinHook::keyFlags(event), flags);
    // The sign of the flags alone tells a release, which StopOnEscape relies on with its lParam >=
    // 0 test.
    QCOMPARE(mdlWinHook::keyFlags(event) < 0, release);
}

QTEST_MAIN(TestMdlWinHook)
#include "tst_mdlwinhook.moc"
