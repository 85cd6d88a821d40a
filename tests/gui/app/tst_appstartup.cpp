/*
 * Tests that AppStartup::run turns each starting state of the home into the right messages,
 * conversion step and main menu. The table in outcomes covers these inputs: whether the Model
 * folder exists, what Language.dat holds, the scripted answer to the conversion question, and
 * whether the conversion hook lets startup go on. Each row then checks the message texts, titles,
 * buttons and icons, whether the hook ran, the loading banner, the returned menu and the file
 * afterwards. A second test puts the real conversion screen behind the hook and closes it from a
 * timer. A third holds the instance lock and checks that a second run is refused in the chosen
 * language while the first lock stays held.
 */
#include "gui/app/appstartup.h"

#include "core/app/instancelock.h"
#include "gui/app/frmmenu.h"
#include "support/screenharness.h"
#include "gui/modelcfg/frmconvertfiles.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace tavrel;

namespace {

// The conversion question. Rows whose first message is this text also have its YesNo buttons and
// Critical icon checked in outcomes.
const QString kQuestion = QStringLiteral(
    "Your Configuration Files Need to be Updated Before Running This Version of Tavrel."
    "\n\nDo you like to update files now?");

// Looks for a visible top-level widget named LoadingBanner. It runs after run() has returned, so a
// true result means the banner was left on screen, while startup.bannerWasShown() tells whether it
// appeared at all.
bool bannerStillShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("LoadingBanner") && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TestAppStartup : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void conversionScreenOpensModallyAndStartupGoesOn();
    void secondInstanceIsRefused_data();
    void secondInstanceIsRefused();
};

void TestAppStartup::outcomes_data()
{
    QTest::addColumn<bool>("modelFolder");
    // A null QByteArray is distinct from an empty one, so null can mean "no file" while an empty
    // row would still write an empty file.
    QTest::addColumn<QByteArray>("languageDat"); // null: no file
    QTest::addColumn<int>("answer");             // to the conversion question
    QTest::addColumn<bool>("conversionGoesOn");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("conversionRun");
    QTest::addColumn<bool>("menuShown");
    QTest::addColumn<QByteArray>("languageAfter"); // null: not checked

    // Answers travel through the table as int and are turned back with MsgResult(answer) in
    // outcomes.
    const int yes = int(MsgResult::Yes);
    const int no = int(MsgResult::No);
    const QString manual = QStringLiteral("You can update the files manually by executing the "
                                          "program ConvertFiles.exe at any time later.");
    // The bytes a current Language.dat holds. The 2.6 and 3.1 rows expect the file to end up
    // exactly like this, with Font=1 turned into Font=2.
    const QByteArray current = "Font=2\r\nVersion=3.1\r\n";

    // Without a Model folder, only one message titled Tavrel appears; no banner and no menu
    // follow, and the hook is never called.
    QTest::newRow("no model folder")
        << false << current << yes << true
        << QStringList{QStringLiteral("There is no Model data. You MUST install models first. "
                                      "The program will end. ")}
        << QStringList{QStringLiteral("Tavrel")} << false << false << QByteArray();
    // The Model folder exists here, so the banner is expected even though startup stops at the
    // missing version file.
    QTest::newRow("Language.dat missing")
        << true << QByteArray() << yes << true
        << QStringList{QStringLiteral("Unable to check program version. A required file might "
                                      "be missing.")}
        << QStringList{QStringLiteral("Missing or corrupted file")} << false << false
        << QByteArray();
    // Traced: Version=2.5 brings the question, No brings a second message about manual updating,
    // no conversion runs, no menu appears and Language.dat keeps its old bytes.
    QTest::newRow("2.5 asks, No ends")
        << true << QByteArray("Font=2\r\nVersion=2.5\r\n") << no << true
        << QStringList{kQuestion, manual}
        << QStringList{QStringLiteral("Files Not Updated"), QStringLiteral("Update Files Manually")}
        << false << false << QByteArray("Font=2\r\nVersion=2.5\r\n");
    QTest::newRow("2.5 asks, Yes converts")
        << true << QByteArray("Font=2\r\nVersion=2.5\r\n") << yes << true
        << QStringList{kQuestion} << QStringList{QStringLiteral("Files Not Updated")} << true
        << true << QByteArray();
    // The hook runs but returns false, so startup ends without a menu even though Yes was
    // answered.
    QTest::newRow("conversion screen cancelled")
        << true << QByteArray("Font=2\r\nVersion=2.5\r\n") << yes << false
        << QStringList{kQuestion} << QStringList{QStringLiteral("Files Not Updated")} << true
        << false << QByteArray();
    // A file with no Version line is treated like an old version and asks the question.
    QTest::newRow("no version line asks")
        << true << QByteArray("Font=1\r\n") << no << true << QStringList{kQuestion, manual}
        << QStringList{QStringLiteral("Files Not Updated"), QStringLiteral("Update Files Manually")}
        << false << false << QByteArray();
    // Version 2.6 is brought up to date with no message at all, and the menu appears.
    QTest::newRow("2.6 is updated without a question")
        << true << QByteArray("Font=1\r\nVersion=2.6\r\n") << yes << true << QStringList()
        << QStringList() << false << true << current;
    QTest::newRow("3.1 is rewritten in English")
        << true << QByteArray("Font=1\r\nVersion=3.1\r\n") << yes << true << QStringList()
        << QStringList() << false << true << current;
}

void TestAppStartup::outcomes()
{
    QFETCH(bool, modelFolder);
    QFETCH(QByteArray, languageDat);
    QFETCH(int, answer);
    QFETCH(bool, conversionGoesOn);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, titles);
    QFETCH(bool, conversionRun);
    QFETCH(bool, menuShown);
    QFETCH(QByteArray, languageAfter);

    test::ScreenHarness f;
    // ScreenHarness creates the Model folder, so the "no model folder" row has to delete it.
    if (!modelFolder)
        QDir(f.home.file(QStringLiteral("Model"))).removeRecursively();
    // Removing first makes a null languageDat row leave no Language.dat, whatever the harness
    // wrote before.
    QFile::remove(f.home.file(QStringLiteral("Language.dat")));
    if (!languageDat.isNull())
        f.home.write(QStringLiteral("Language.dat"), languageDat);
    f.messages.answer(MsgResult(answer));
    bool converted = false;
    // Replacing the hook with this lambda only records the call and returns the row's choice, so
    // no conversion window opens in these rows.
    f.hooks.runSettingConversion = [&](QWidget *) {
        converted = true;
        return conversionGoesOn;
    };

    AppStartup startup(f.ctx, f.hooks);
    // run() returns the shown menu, or null when startup ends; the unique_ptr owns it.
    const std::unique_ptr<FrmMenu> menu = startup.run();

    QCOMPARE(f.messages.texts(), texts);
    QStringList shownTitles;
    for (const auto &call : f.messages.calls())
        shownTitles << call.title;
    QCOMPARE(shownTitles, titles);
    // Question rows also check the YesNo buttons; every other row that shows a message checks only
    // that its first message is Critical.
    if (!texts.isEmpty() && texts.first() == kQuestion) {
        QCOMPARE(f.messages.calls().first().buttons, MsgButtons::YesNo);
        QCOMPARE(f.messages.calls().first().icon, MsgIcon::Critical);
    } else if (!texts.isEmpty()) {
        QCOMPARE(f.messages.calls().first().icon, MsgIcon::Critical);
    }
    QCOMPARE(converted, conversionRun);
    QCOMPARE(startup.bannerWasShown(), modelFolder);
    QVERIFY(!bannerStillShown());
    QCOMPARE(menu != nullptr, menuShown);
    if (menu) {
        QVERIFY(menu->isVisible());
        // Every row that reaches the menu expects Language 2 from the Font=2 line and the menu's
        // English heading.
        QCOMPARE(f.ctx.selection.Language, 2);
        QCOMPARE(menu->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("TAVREL SYSTEM"));
    }
    if (!languageAfter.isNull())
        QCOMPARE(f.home.read(QStringLiteral("Language.dat")), languageAfter);
}

void TestAppStartup::conversionScreenOpensModallyAndStartupGoesOn()
{
    test::ScreenHarness f;
    f.home.write(QStringLiteral("Language.dat"), "Font=2\r\nVersion=2.1\r\n");
    // The hook opens the real conversion screen as a modal child of whatever parent startup passes
    // in.
    f.hooks.runSettingConversion = [&f](QWidget *parent) {
        return frmConvertFiles::run(f.ctx, parent);
    };
    QString seen;
    QTimer closer;
    // run() blocks inside the modal window's event loop, so this timer is what records the
    // window's title and closes it from within that loop.
    connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen = modal->windowTitle();
            modal->close();
        }
    });
    // Started before run(), which would otherwise never return to let the test close the window.
    closer.start(10);

    AppStartup startup(f.ctx, f.hooks);
    const std::unique_ptr<FrmMenu> menu = startup.run();
    // Stopped at once, so that it cannot close anything the menu opens later.
    closer.stop();
    QCOMPARE(seen, QStringLiteral("Tavrel File Conversion"));
    // Closing the conversion window still lets startup carry on to a shown menu.
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
}

void TestAppStartup::secondInstanceIsRefused_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    // The int is the language index passed to run(): 0 for English, 1 for Japanese.
    QTest::newRow("English") << 0 << QStringLiteral("Tavrel is already running.");
    QTest::newRow("Japanese") << 1 << QStringLiteral("既に起動されています");
}

void TestAppStartup::secondInstanceIsRefused()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    test::ScreenHarness f;
    // Taking the lock on the context's lock file first makes startup see another running instance.
    InstanceLock first(f.ctx.lockFilePath());
    QVERIFY(first.tryAcquire());

    AppStartup startup(f.ctx, f.hooks);
    // The refused run returns no menu and shows a single message in the chosen language.
    const std::unique_ptr<FrmMenu> menu = startup.run(language);
    QVERIFY(menu == nullptr);
    QCOMPARE(f.messages.texts(), QStringList{text});
    // The first instance keeps its lock.
    QVERIFY(first.isHeld());
    // A new lock still cannot acquire the file, which proves the refused run did not release or
    // take over the first one.
    InstanceLock third(f.ctx.lockFilePath());
    QVERIFY(!third.tryAcquire());
}

QTEST_MAIN(TestAppStartup)
#include "tst_appstartup.moc"
