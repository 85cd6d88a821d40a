// The data screen on a simulated camcorder whose image cannot be used or cannot be kept: the
// technician reads what is wrong and in which file, and a write that was not kept is never
// reported as done.

#include "gui/datahandling/cyo_frmmain.h"

#include "core/app/msglookup.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/pagestore.h"

#include "support/datascreendriver.h"
#include "support/screenharness.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

class TestSimulatorImage : public QObject, public test::DataScreenDriver {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unusableImageIsNamedWhenTheScreenOpens();
    void writeThatCannotBeKeptIsAFailedWrite();

private:
    void makeScreen() { openDataScreen(); }
    QString shown(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_home->home.file(relative));
    }
};

void TestSimulatorImage::init()
{
    makeDataScreenHome();
    m_home->unit.setImageFolder(m_home->home.file(QStringLiteral("Simulator")));
}

void TestSimulatorImage::cleanup()
{
    dropDataScreenHome();
}

void TestSimulatorImage::unusableImageIsNamedWhenTheScreenOpens()
{
    const QByteArray damaged = "KQZ\r\n1ZZ\r\n@\r\n";
    m_home->home.write(QStringLiteral("Simulator/KQZ.dat"), damaged);
    makeScreen();

    // One box: the unit's error, then what is wrong and where.
    const QStringList texts = m_home->messages.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(unitErrorText(2, -2) + QStringLiteral("\n\n")),
             qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(shown(QStringLiteral("Simulator/KQZ.dat"))
                                    + QStringLiteral(" cannot be used: line 2")),
             qPrintable(texts.first()));
    QCOMPARE(get<QComboBox>("CmbModelName")->count(), 0); // the opening ends there

    m_screen->close();
    m_home->closeScreens();
    m_screen = nullptr;
    QCOMPARE(m_home->home.read(QStringLiteral("Simulator/KQZ.dat")), damaged);
}

void TestSimulatorImage::writeThatCannotBeKeptIsAFailedWrite()
{
    // A new camcorder whose image has nowhere to go: a file stands where its folder belongs.
    m_home->home.write(QStringLiteral("Simulator"), "not a folder");
    makeScreen();
    QTRY_VERIFY(get<QTextBrowser>("RichTextBox1")->isVisible());
    QVERIFY(m_home->messages.empty());
    get<QComboBox>("Combo1")->setCurrentIndex(0); // all pages
    QTest::mouseClick(get<QPushButton>("B_Read"), Qt::LeftButton);
    // READ switches write-enable on and off: writes too, and they cannot be kept either.
    QCOMPARE(m_home->messages.texts().size(), 1);
    QVERIFY2(m_home->messages.texts().first().contains(shown(QStringLiteral("Simulator"))),
             qPrintable(m_home->messages.texts().first()));
    m_home->messages.clear();

    const int before = m_home->unit.byteAt(0, 0x3C);
    auto *address = get<QLineEdit>("T_Add");
    address->setFocus();
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("3C"));
    auto *data = get<QLineEdit>("T_Data");
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, before == 0xA5 ? QStringLiteral("5A") : QStringLiteral("A5"));
    QTRY_VERIFY(!m_screen->isBusy());
    QTest::mouseClick(get<QPushButton>("B_Write"), Qt::LeftButton);

    const QStringList texts = m_home->messages.texts();
    QVERIFY2(!texts.contains(QStringLiteral("Data Write Completed.")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(!texts.isEmpty() && texts.last().startsWith(QStringLiteral("Data Write Failed.")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.last().contains(shown(QStringLiteral("Simulator"))),
             qPrintable(texts.last()));
    QCOMPARE(m_home->unit.byteAt(0, 0x3C), before);
}

QTEST_MAIN(TestSimulatorImage)
#include "tst_simulatorimage.moc"
