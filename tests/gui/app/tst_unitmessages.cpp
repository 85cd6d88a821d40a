// How the screens show the unit's error codes and a failed link check.

#include "gui/app/unitmessages.h"

#include "core/app/msglookup.h"
#include "core/app/texttable.h"
#include "core/unit/checklink.h"
#include "support/screenharness.h"

#include <QTest>

using namespace tavrel;

class TestUnitMessages : public QObject {
    Q_OBJECT

private slots:
    void unitErrorsShowTheirTextWithOk();
    void linkErrorsShowTheirTextWithOkAndTheirIcon();
    void aLinkFailureIsShownUnderTheEnglishLinkError();
    void aScreenLinkCheckTellsItsFailureOnce();
};

// The expected text comes from unitErrorText itself, so this checks that ShowUnitError shows
// exactly that text once, titled Tavrel, with Ok and a critical icon. A code whose text is empty
// must show nothing at all.
void TestUnitMessages::unitErrorsShowTheirTextWithOk()
{
    for (int language : {1, 2}) {
        for (int code : {-1, -2, -10, 0, 1, -11}) {
            test::ScriptedMessageService messages;
            ShowUnitError(messages, language, code);
            const QString expected = unitErrorText(language, code);
            if (expected.isEmpty()) {
                QVERIFY2(messages.empty(), qPrintable(QString::number(code)));
                continue;
            }
            QCOMPARE(messages.texts(), QStringList{expected});
            QCOMPARE(messages.calls().first().title, QStringLiteral("Tavrel"));
            QCOMPARE(messages.calls().first().buttons, MsgButtons::Ok);
            QCOMPARE(messages.calls().first().icon, MsgIcon::Critical);
        }
    }
}

void TestUnitMessages::linkErrorsShowTheirTextWithOkAndTheirIcon()
{
    struct Case {
        int code;
        MsgIcon icon;
    };
    // MsgIcon::None marks the codes expected to show no message, here -1 and 0. Every other entry
    // pairs a code with the icon its message must carry.
    const Case cases[] = {{-3, MsgIcon::Exclamation}, {-4, MsgIcon::Critical},
                          {-5, MsgIcon::Critical},    {-9, MsgIcon::Exclamation},
                          {-21, MsgIcon::Exclamation}, {-1, MsgIcon::None},
                          {0, MsgIcon::None}};
    for (int language : {1, 2}) {
        for (const Case &c : cases) {
            test::ScriptedMessageService messages;
            ShowLinkError(messages, language, c.code);
            if (c.icon == MsgIcon::None) {
                QVERIFY2(messages.empty(), qPrintable(QString::number(c.code)));
                continue;
            }
            QCOMPARE(messages.texts(), QStringList{linkErrorText(language, c.code)});
            QCOMPARE(messages.calls().first().title, QStringLiteral("Tavrel"));
            QCOMPARE(messages.calls().first().buttons, MsgButtons::Ok);
            QCOMPARE(messages.calls().first().icon, c.icon);
        }
    }
}

void TestUnitMessages::aLinkFailureIsShownUnderTheEnglishLinkError()
{
    test::ScriptedMessageService messages;
    // The shown text is text 5125, a blank line, then the error's own message, here "why".
    showLinkFailure(messages, Error{QStringLiteral("why"), ErrorKind::Link, -5});
    QCOMPARE(messages.texts(), QStringList{LoadText(5125) + QStringLiteral("\n\nwhy")});
    QCOMPARE(messages.calls().first().title, QStringLiteral("Tavrel"));
    QCOMPARE(messages.calls().first().icon, MsgIcon::Critical);

    // A setting file the check could not read was told when the screen opened.
    messages.clear();
    showLinkFailure(messages, Error{QStringLiteral("The setting file x does not exist."),
                                    ErrorKind::FileMissing});
    QVERIFY(messages.empty());
}

void TestUnitMessages::aScreenLinkCheckTellsItsFailureOnce()
{
    test::ScreenHarness f;
    f.buildDataScreenHome();
    // With the camcorder on, the link check passes and shows nothing.
    QVERIFY(linkChecked(f.ctx));
    QVERIFY(f.messages.empty());

    // Once the camcorder is off, the check fails and shows exactly one message. Its text equals
    // what the error of a fresh CheckLink renders to.
    f.faults.setCamcorderOn(false);
    QVERIFY(!linkChecked(f.ctx));
    QCOMPARE(f.messages.calls().size(), 1);
    QCOMPARE(f.messages.texts().first(), linkFailureText(CheckLink(f.ctx.camcorder()).error()));
}

QTEST_MAIN(TestUnitMessages)
#include "tst_unitmessages.moc"
