/*
 * Tests ClsHelpURL, which turns its URL string into a QUrl and opens it. A local file page opens
 * in a HelpWindow, any other page is handed to QDesktopServices, and a missing local page opens
 * nothing. In init, the file and https schemes are routed to a UrlCatcher, so desktop opens are
 * only recorded. In cleanup, those handlers are removed and every help window is deleted, so each
 * test starts with none shown.
 */
#include "gui/app/clshelpurl.h"

#include "gui/app/helpwindow.h"
#include "support/shownwindows.h"
#include "support/urlcatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace tavrel;
using tavrel::test::UrlCatcher;

namespace {

QList<HelpWindow *> helpWindows()
{
    // The HelpWindow instances currently shown, found through the shared shownWindows helper.
    return tavrel::test::shownWindows<HelpWindow>();
}

} // namespace

class TestClsHelpURL : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void targetIsAProperUrl_data();
    void targetIsAProperUrl();
    void localPagesShowInTheHelpWindow_data();
    void localPagesShowInTheHelpWindow();
    void webPagesGoToTheDesktop();
    void missingLocalPageShowsNothing();

private:
    UrlCatcher m_catcher;
    // Holds the local help pages. One directory serves every test function of this object.
    QTemporaryDir m_dir;
};

void TestClsHelpURL::init()
{
    // The catcher is a member that lives across test functions, so its record is cleared before
    // each test.
    m_catcher.opened.clear();
    for (const char *scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
}

void TestClsHelpURL::cleanup()
{
    for (const char *scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Deleting the windows keeps a help window from one test out of the next test's count.
    qDeleteAll(helpWindows());
}

void TestClsHelpURL::targetIsAProperUrl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QUrl>("url");
    // A "file:" prefix followed by a plain path must produce the same URL as QUrl::fromLocalFile,
    // including a folder name with a space.
    QTest::newRow("help page") << "file:/home/tech/Tavrel/Readme.html"
                               << QUrl::fromLocalFile("/home/tech/Tavrel/Readme.html");
    QTest::newRow("space in the folder") << "file:/home/tech/My Tavrel/EDReadme.html"
                                         << QUrl::fromLocalFile(
                                                "/home/tech/My Tavrel/EDReadme.html");
    // An already well-formed file URL must come back unchanged.
    QTest::newRow("file URL") << "file:///srv/help/ReadmeE.html"
                              << QUrl("file:///srv/help/ReadmeE.html");
    QTest::newRow("web page") << "https://example.org/help" << QUrl("https://example.org/help");
}

void TestClsHelpURL::targetIsAProperUrl()
{
    QFETCH(QString, page);
    QFETCH(QUrl, url);
    ClsHelpURL help;
    help.URL = page;
    QCOMPARE(help.target(), url);
    // The target counts as local exactly when the string starts with "file:".
    QCOMPARE(help.target().isLocalFile(), page.startsWith("file:"));
}

void TestClsHelpURL::localPagesShowInTheHelpWindow_data()
{
    QTest::addColumn<QString>("folder"); // below the temporary folder
    QTest::addColumn<bool>("asFileUrl");
    QTest::newRow("file: and a path") << "Tavrel" << false;
    QTest::newRow("space in the folder") << "My Tavrel" << false;
    QTest::newRow("file URL") << "help" << true;
}

void TestClsHelpURL::localPagesShowInTheHelpWindow()
{
    QFETCH(QString, folder);
    QFETCH(bool, asFileUrl);
    QVERIFY(QDir(m_dir.path()).mkpath(folder));
    const QString path = QDir(m_dir.path()).filePath(folder + QStringLiteral("/Readme.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Help</title></head><body>Model selection</body></html>");
    file.close();

    ClsHelpURL help;
    // Both spellings of a local page are tried: "file:" plus a path, and a proper file URL.
    help.URL = asFileUrl ? QUrl::fromLocalFile(path).toString() : QStringLiteral("file:") + path;
    QVERIFY(help.OpenURL());
    const QList<HelpWindow *> shown = helpWindows();
    QCOMPARE(shown.size(), 1);
    // Whatever the spelling, the window's start page is the canonical file URL. The body text
    // proves the page was loaded, and an empty catcher proves the desktop was not asked.
    QCOMPARE(shown.first()->startPage(), QUrl::fromLocalFile(path));
    QVERIFY(shown.first()->browser()->toPlainText().contains(QStringLiteral("Model selection")));
    QVERIFY(m_catcher.opened.isEmpty());
}

void TestClsHelpURL::webPagesGoToTheDesktop()
{
    ClsHelpURL help;
    help.URL = QStringLiteral("https://example.org/help");
    QVERIFY(help.OpenURL());
    // A web URL reaches the desktop handler unchanged, and no help window opens.
    QCOMPARE(m_catcher.opened, QList<QUrl>{QUrl(help.URL)});
    QVERIFY(helpWindows().isEmpty());
}

void TestClsHelpURL::missingLocalPageShowsNothing()
{
    ClsHelpURL help;
    help.URL = QStringLiteral("file:") + m_dir.filePath(QStringLiteral("Gone.html"));
    // OpenURL reports failure for a missing local file and does not fall back to the desktop.
    QVERIFY(!help.OpenURL());
    QVERIFY(helpWindows().isEmpty());
    QVERIFY(m_catcher.opened.isEmpty());
}

QTEST_MAIN(TestClsHelpURL)
#include "tst_clshelpurl.moc"
