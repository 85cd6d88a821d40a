#include "gui/app/qttranslations.h"

#include "gui/app/appstartup.h"
#include "gui/app/frmmenu.h"
#include "gui/app/qtmessageservice.h"
#include "support/screenharness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavrel;

namespace {

/// The button texts of the message box the real message service shows for a Yes/No/Cancel
/// question, read while it is up; the box is then answered with Escape.
QStringList shownButtonTexts()
{
    QStringList texts;
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << box->button(button)->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    poll->start(5);
    QtMessageService service;
    service.message(QStringLiteral("Can I overwrite?"), QString(), MsgIcon::Question,
                    MsgButtons::YesNoCancel);
    return texts;
}

const QStringList kEnglish{QStringLiteral("&Yes"), QStringLiteral("&No"),
                           QStringLiteral("Cancel")};
const QStringList kJapanese{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"),
                            QStringLiteral("キャンセル")};

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void messageBoxButtonsFollowTheLanguage();
    void missingCatalogueKeepsEnglishButtonsQuietly();
    void menuLoadChoosesTheLanguage_data();
    void menuLoadChoosesTheLanguage();
    void languageChangedInModelSelectionFollows();
};

void TestQtTranslations::messageBoxButtonsFollowTheLanguage()
{
    QVERIFY2(QFile::exists(QtTranslations::defaultFolder() + QStringLiteral("/qtbase_ja.qm")),
             "Qt's Japanese catalogue is not installed (qt6-translations-l10n)");
    QCOMPARE(shownButtonTexts(), kEnglish);

    {
        QtTranslations translations;
        QCOMPARE(translations.current(), 2);
        QVERIFY(translations.apply(1));
        QCOMPARE(translations.current(), 1);
        QCOMPARE(shownButtonTexts(), kJapanese);
        // Asked again for the same language nothing changes.
        QVERIFY(translations.apply(1));
        QCOMPARE(shownButtonTexts(), kJapanese);

        QVERIFY(translations.apply(2));
        QCOMPARE(translations.current(), 2);
        QCOMPARE(shownButtonTexts(), kEnglish);
        QVERIFY(translations.apply(1));
    }
    // Its catalogue goes with it: nothing Japanese outlives the menu that chose it.
    QCOMPARE(shownButtonTexts(), kEnglish);
}

void TestQtTranslations::missingCatalogueKeepsEnglishButtonsQuietly()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QtTranslations translations;
    QVERIFY(translations.apply(1));
    QVERIFY(!translations.apply(1, empty.path()));
    // The catalogue of before is not kept either: Japanese texts with English buttons would
    // be no better than English ones.
    QCOMPARE(translations.current(), 2);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(shownButtonTexts(), kEnglish);
}

void TestQtTranslations::menuLoadChoosesTheLanguage_data()
{
    QTest::addColumn<QByteArray>("languageDat");
    QTest::addColumn<int>("languageOption"); // --language; 0 when not given
    QTest::addColumn<bool>("throughStartup");
    QTest::addColumn<QStringList>("buttons");
    const QByteArray japanese = "Font=1\r\nVersion=3.1\r\n";
    const QByteArray english = "Font=2\r\nVersion=3.1\r\n";
    QTest::newRow("Language.dat Japanese") << japanese << 0 << false << kJapanese;
    QTest::newRow("Language.dat English") << english << 0 << false << kEnglish;
    QTest::newRow("--language 2 over Japanese") << japanese << 2 << false << kEnglish;
    // Start-up stores English in Language.dat; the option still wins.
    QTest::newRow("--language 1, whole start") << english << 1 << true << kJapanese;
}

void TestQtTranslations::menuLoadChoosesTheLanguage()
{
    QFETCH(QByteArray, languageDat);
    QFETCH(int, languageOption);
    QFETCH(bool, throughStartup);
    QFETCH(QStringList, buttons);
    test::ScreenHarness f;
    f.home.write(QStringLiteral("Language.dat"), languageDat);
    std::unique_ptr<FrmMenu> menu;
    if (throughStartup) {
        AppStartup startup(f.ctx, f.hooks);
        menu = startup.run(languageOption);
        QVERIFY(menu != nullptr);
    } else {
        menu = std::make_unique<FrmMenu>(f.ctx, f.hooks);
        // The other language is in place before, so a load that leaves it alone shows.
        QVERIFY(menu->qtTranslations().apply(buttons == kJapanese ? 2 : 1));
        menu->setLanguageOverride(languageOption);
        QVERIFY(menu->load());
    }
    QCOMPARE(shownButtonTexts(), buttons);
}

void TestQtTranslations::languageChangedInModelSelectionFollows()
{
    test::ScreenHarness f;
    FrmMenu menu(f.ctx, f.hooks);
    QVERIFY(menu.load());
    QCOMPARE(menu.qtTranslations().current(), 2);

    // Model selection stores the language and has the menu set its texts again.
    f.ctx.selection.Language = 1;
    menu.SetMenuTexts();
    QCOMPARE(shownButtonTexts(), kJapanese);
    f.ctx.selection.Language = 2;
    menu.SetMenuTexts();
    QCOMPARE(shownButtonTexts(), kEnglish);
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
