/*
 * Checks that every help link of the menus opens its page in the program's own HelpWindow, never
 * through the desktop. init writes three help pages into the harness home folder, routes file URLs
 * opened through QDesktopServices to m_urls, and builds, loads and shows the main menu; cleanup
 * undoes this in reverse. The tests click controls found by object name and inspect the help
 * windows listed by helpWindows(), reading each page back as plain text from its browser.
 */
#include "gui/app/helpwindow.h"

#include "gui/app/frmeditormenu.h"
#include "gui/app/frmmenu.h"
#include "gui/app/helppage.h"
#include "support/findcontrol.h"
#include "support/screenharness.h"
#include "support/shownwindows.h"
#include "support/urlcatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace tavrel;
using tavrel::test::findControl;
using tavrel::test::UrlCatcher;

namespace {

// The link target is percent-encoded: it resolves to the file More help.html that init writes,
// which the link-following test checks through shownPage().
const QByteArray kReadme = "<html><head><title>Tavrel help</title></head><body>"
                           "<h1>Before you start</h1><p>Switch the camcorder off.</p>"
                           "<p><a href=\"More%20help.html\">Connecting the unit</a></p>"
                           "</body></html>";
const QByteArray kMore = "<html><head><title>Connecting</title></head><body>"
                         "<p>Plug the interface unit into the service connector.</p>"
                         "</body></html>";

// The help windows the shared shownWindows helper lists; tests compare its size to count the
// windows a click opened.
QList<HelpWindow *> helpWindows()
{
    return tavrel::test::shownWindows<HelpWindow>();
}

QString shownText(const HelpWindow *help)
{
    return help->browser()->toPlainText();
}

/// Clicks the link whose text is text, as the technician does.
void clickLink(QTextBrowser *browser, const QString &text)
{
    // find() selects the first occurrence of text in the page; a null cursor means the text is not
    // shown, and QVERIFY then returns from this helper only.
    QTextCursor cursor = browser->document()->find(text);
    QVERIFY(!cursor.isNull());
    // Two characters in from the start of the match, so the click point lies inside the link's
    // text rather than on its edge.
    cursor.setPosition(cursor.selectionStart() + 2);
    // cursorRect is in viewport coordinates, which is what a mouse click sent to the viewport
    // expects.
    const QPoint at = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpLinkShowsThePageInTavrelsWindow_data();
    void helpLinkShowsThePageInTavrelsWindow();
    void linksInsideAreFollowedAndClickingAgainStartsOver();
    void closeButtonClosesTheWindow();
    void pageWithoutTitleIsNamedByItsFile();
    void helpFromAModalScreenBelongsToIt();

private:
    // Built fresh by init and reset by cleanup for each test function, so pages written by one
    // test never reach another.
    std::unique_ptr<test::ScreenHarness> f;
    std::unique_ptr<FrmMenu> m_menu;
    // Receives file URLs sent to the desktop; its opened list must stay empty in every help test.
    UrlCatcher m_urls;
};

void TestHelpWindow::init()
{
    f = std::make_unique<test::ScreenHarness>();
    f->home.write(QStringLiteral("Readme.html"), kReadme);
    f->home.write(QStringLiteral("More help.html"), kMore);
    f->home.write(QStringLiteral("EDReadme.html"),
                  "<html><head><title>Editor Mode</title></head><body>"
                  "<p>The editors make the data behind the tests.</p></body></html>");
    // Nothing may reach a real browser of the machine running the tests.
    m_urls.opened.clear();
    // The handler slot is named by string, so a wrong name only shows up as a failing openUrl,
    // which the launcher-fails rows rely on.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    m_menu = std::make_unique<FrmMenu>(f->ctx, f->hooks);
    QVERIFY(m_menu->load());
    m_menu->show();
}

void TestHelpWindow::cleanup()
{
    // QDesktopServices keeps the handler process-wide; removing it here pairs with setting it in
    // init for each test function.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Help windows are deleted before the menu and the harness they were opened from.
    qDeleteAll(helpWindows());
    m_menu.reset();
    f.reset();
}

void TestHelpWindow::helpLinkShowsThePageInTavrelsWindow_data()
{
    // Each row names the control clicked and the title and text expected from its page;
    // launcherFails decides whether the desktop launcher is broken first, and the outcome must not
    // differ.
    QTest::addColumn<bool>("launcherFails");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("help picture, launcher fails")
        << true << "PicHelp" << "Tavrel help" << "Switch the camcorder off.";
    QTest::newRow("editor link, launcher fails")
        << true << "lblEditor" << "Editor Mode" << "The editors make the data";
    QTest::newRow("help picture, launcher works")
        << false << "PicHelp" << "Tavrel help" << "Switch the camcorder off.";
}

void TestHelpWindow::helpLinkShowsThePageInTavrelsWindow()
{
    QFETCH(bool, launcherFails);
    QFETCH(QString, link);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Pointing the handler at a slot that does not exist makes openUrl fail with a No such method
    // warning, which ignoreMessage expects; the QVERIFY proves the desktop route is broken before
    // the help link is clicked.
    if (launcherFails) {
        // QDesktopServices reports failure when it cannot call the handler: a launcher that
        // fails, as on a machine without xdg-open.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "noSuchLauncher");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
        QVERIFY(!QDesktopServices::openUrl(QUrl::fromLocalFile(f->home.file("Readme.html"))));
    }

    QTest::mouseClick(findControl<QAbstractButton>(m_menu.get(), link), Qt::LeftButton);
    const QList<HelpWindow *> shown = helpWindows();
    // Exactly one window, titled from the page's title element: Tavrel help for Readme.html,
    // Editor Mode for EDReadme.html.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->windowTitle(), title);
    QVERIFY2(shownText(shown.first()).contains(text), qPrintable(shownText(shown.first())));
    // The same window on every machine: the desktop is not asked.
    QVERIFY(m_urls.opened.isEmpty());
    // The click produced no message through the harness either.
    QVERIFY(f->messages.empty());
}

void TestHelpWindow::linksInsideAreFollowedAndClickingAgainStartsOver()
{
    QAbstractButton *help = findControl<QAbstractButton>(m_menu.get(), "PicHelp");
    QTest::mouseClick(help, Qt::LeftButton);
    HelpWindow *window = helpWindows().value(0);
    QVERIFY(window != nullptr);
    // A real size and an exposed window give the browser a laid-out page, so cursorRect in
    // clickLink points at the link on screen.
    window->resize(600, 400);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    clickLink(window->browser(), QStringLiteral("Connecting the unit"));
    // QTRY_VERIFY polls because the followed page may appear only after the event loop has run.
    QTRY_VERIFY(shownText(window).contains(QStringLiteral("service connector")));
    QCOMPARE(window->windowTitle(), QStringLiteral("Connecting"));
    QCOMPARE(window->shownPage(), QUrl::fromLocalFile(f->home.file("More help.html")));

    // A second click shows the asked page again, in the same window.
    QTest::mouseClick(help, Qt::LeftButton);
    // The list holds only the first window: the second click reused it and went back to
    // Readme.html with its title.
    QCOMPARE(helpWindows(), QList<HelpWindow *>{window});
    QVERIFY(shownText(window).contains(QStringLiteral("Switch the camcorder off.")));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tavrel help"));

    // Another page gets a window of its own.
    QTest::mouseClick(findControl<QAbstractButton>(m_menu.get(), "lblEditor"), Qt::LeftButton);
    // EDReadme.html is a different page, so a second window opens beside the first.
    QCOMPARE(helpWindows().size(), 2);
}

void TestHelpWindow::closeButtonClosesTheWindow()
{
    QTest::mouseClick(findControl<QAbstractButton>(m_menu.get(), "PicHelp"), Qt::LeftButton);
    // QPointer turns null when the window is destroyed, which lets the test watch for its deletion
    // after Close.
    QPointer<HelpWindow> window = helpWindows().value(0);
    QVERIFY(window != nullptr);
    auto *close = findControl<QPushButton>(window.data(), "cmdClose");
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    // The window leaves the shown list at once, while its destruction is awaited below with
    // QTRY_VERIFY.
    QVERIFY(helpWindows().isEmpty());
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_menu->isVisible());
}

void TestHelpWindow::pageWithoutTitleIsNamedByItsFile()
{
    // The page has no title element, so the window title falls back to its file name.
    f->home.write(QStringLiteral("ReadmeE.html"),
                  "<html><body><p>Data Creating</p></body></html>");
    // Label2_3 opens the editor menu, whose own PicHelp opens ReadmeE.html.
    QTest::mouseClick(findControl<QAbstractButton>(m_menu.get(), "Label2_3"), Qt::LeftButton);
    FrmEditorMenu *editorMenu = m_menu->editorMenu();
    QVERIFY(editorMenu != nullptr);
    QTest::mouseClick(findControl<QAbstractButton>(editorMenu, "PicHelp"), Qt::LeftButton);
    const QList<HelpWindow *> shown = helpWindows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->windowTitle(), QStringLiteral("ReadmeE.html"));
    QVERIFY(shownText(shown.first()).contains(QStringLiteral("Data Creating")));
}

void TestHelpWindow::helpFromAModalScreenBelongsToIt()
{
    // A modal screen blocks every window but its own: the help window has to be one of them.
    QDialog screen(m_menu.get());
    // Application-modal, so input to the menu and every other top-level window is blocked while it
    // is shown.
    screen.setWindowModality(Qt::ApplicationModal);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Called directly, as a screen asks for help, while the modal dialog is the active window.
    openHelpPage(f->ctx, QStringLiteral("Readme.html"));
    const QList<HelpWindow *> shown = helpWindows();
    QCOMPARE(shown.size(), 1);
    // The active modal dialog becomes the parent, yet the help window stays a top-level window, so
    // it can take input while the dialog blocks the rest.
    QCOMPARE(shown.first()->parentWidget(), &screen);
    QVERIFY(shown.first()->isWindow());
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
