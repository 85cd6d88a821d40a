#include "gui/app/clshelpurl.h"

#include "support/urlcatcher.h"

#include <QDesktopServices>
#include <QTest>

using namespace tavrel;
using tavrel::test::UrlCatcher;

class TestClsHelpURL : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensThePageAsAUrl_data();
    void opensThePageAsAUrl();

private:
    UrlCatcher m_catcher;
};

void TestClsHelpURL::init()
{
    m_catcher.opened.clear();
    for (const char *scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
}

void TestClsHelpURL::cleanup()
{
    for (const char *scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestClsHelpURL::opensThePageAsAUrl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("help page") << "file:/home/tech/Tavrel/Readme.html"
                               << QUrl::fromLocalFile("/home/tech/Tavrel/Readme.html");
    QTest::newRow("space in the folder") << "file:/home/tech/My Tavrel/EDReadme.html"
                                         << QUrl::fromLocalFile(
                                                "/home/tech/My Tavrel/EDReadme.html");
    QTest::newRow("file URL") << "file:///srv/help/ReadmeE.html"
                              << QUrl("file:///srv/help/ReadmeE.html");
    QTest::newRow("web page") << "https://example.org/help" << QUrl("https://example.org/help");
}

void TestClsHelpURL::opensThePageAsAUrl()
{
    QFETCH(QString, page);
    QFETCH(QUrl, url);
    ClsHelpURL help;
    help.URL = page;
    QVERIFY(help.OpenURL());
    QCOMPARE(m_catcher.opened, QList<QUrl>{url});
    QVERIFY(m_catcher.opened.constFirst().isLocalFile() == page.startsWith("file:"));
}

QTEST_MAIN(TestClsHelpURL)
#include "tst_clshelpurl.moc"
