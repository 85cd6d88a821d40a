/*
 * Drives the printer selection screen against the harness's fake printers: Office, Rendering
 * Subsystem, PDF and PDF2, with PDF as the default. Each test gets a fresh harness in init and may
 * change the fake printers or the stored paper first. It then calls open, which shows the screen
 * and lets its timer read the printers before any control is examined. Controls are found by
 * object name under the screen that controlsOwner hands to ScreenControls. Outcomes are read from
 * the labels and the list, the paper key in the harness's ini file, the names the fake was asked
 * to make default, and the recorded messages.
 */
#include "gui/printing/auto_frmprtselect.h"

#include "core/app/inifile.h"

#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using namespace tavrel;
using tavrel::test::ScreenHarness;

class TestAutoFrmPrtSelect : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening();
    void paperOnOpening_data();
    void paperOnOpening();
    void applyMakesTheChosenPrinterTheDefault();
    void enterInTheListApplies();
    void okAppliesNothing();
    void applyWithoutAChosenPrinterStoresOnlyThePaper();
    void refusedDefaultIsReportedAndTheLabelStays();
    void labelShowsTheDefaultTheSystemReports();
    void noPrinterSaysSoAndCloses();

private:
    Auto_FrmPrtSelect &open();
    // Reads the Printer/paper key straight from the harness's ini file, so a test sees what was
    // written rather than what the screen shows.
    QString storedPaper() const
    {
        return IniRead(QStringLiteral("Printer"), QStringLiteral("paper"),
                       m_home->ctx.iniPath());
    }
    // Makes the item whose text matches exactly the list's current item; if none matches, QVERIFY
    // fails the test and returns from this helper.
    void choose(const QString &printer)
    {
        QListWidget *list = get<QListWidget>("ListPrinters");
        const QList<QListWidgetItem *> found = list->findItems(printer, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
    }

    // Recreated in init and reset in cleanup, so every test starts from the four printers set
    // there.
    std::unique_ptr<ScreenHarness> m_home;
    // Set by open; null until then, so any get<> lookup has to come after open.
    Auto_FrmPrtSelect *m_screen = nullptr;

protected:
    // Gives ScreenControls the screen as the object whose named controls get<> looks up.
    const QObject *controlsOwner() const override { return m_screen; }
};

void TestAutoFrmPrtSelect::init()
{
    m_home = std::make_unique<ScreenHarness>();
    // The list indices follow this order: index 2 is PDF, which gets a description, and index 3 is
    // PDF2, which is marked stopped.
    m_home->printers.setNames({"Office", "Rendering Subsystem", "PDF", "PDF2"});
    m_home->printers.list[2].description = QStringLiteral("Service record PDF");
    m_home->printers.list[3].state = PrinterEntry::State::Stopped;
    m_home->printers.defaultName = QStringLiteral("PDF");
}

void TestAutoFrmPrtSelect::cleanup()
{
    m_screen = nullptr;
    m_home.reset();
}

Auto_FrmPrtSelect &TestAutoFrmPrtSelect::open()
{
    m_screen = &m_home->make<Auto_FrmPrtSelect>(m_home->printers);
    m_screen->show();
    // qWait processes events, so the screen's timer slot runs inside the wait.
    QTest::qWait(20); // Timer1 has looked at the printers
    return *m_screen;
}

void TestAutoFrmPrtSelect::opening()
{
    open();
    QCOMPARE(m_screen->windowTitle(), QStringLiteral("Select Printer"));
    QCOMPARE(get<QLabel>("Label1")->text(), QStringLiteral("Printer which can be used"));
    QVERIFY(get<QLabel>("Label1")->alignment() & Qt::AlignRight);
    QVERIFY(get<QLabel>("Label2")->alignment() & Qt::AlignRight);
    QCOMPARE(get<QLabel>("Label2")->text(), QStringLiteral("Default Printer"));
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("PDF"));
    QCOMPARE(get<QLabel>("Label6")->text(), QStringLiteral("Paper Size"));
    for (const char *name : {"cmdChenge", "cmdOK"}) {
        QCOMPARE(get<QPushButton>(name)->toolTip(),
                 QStringLiteral("It is not set that the application button is not pushed. "));
    }
    QCOMPARE(get<QPushButton>("cmdChenge")->text(), QStringLiteral("Apply"));
    const QString notice = QStringLiteral(
        "Attention : When the printer is changed, the default printer is changed.");
    QCOMPARE(get<QStatusBar>("StatusBar1")->findChild<QLabel *>()->text(), notice);

    // The system's order, without the rendering subsystem, the default chosen.
    QListWidget *list = get<QListWidget>("ListPrinters");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    // Rendering Subsystem, second in the system's order, is left out of the list, so PDF moves up
    // to index 1.
    QCOMPARE(names, (QStringList{"Office", "PDF", "PDF2"}));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("PDF"));
    // PDF's tooltip joins its description with its state in brackets; PDF2 has no description, so
    // its tooltip is the state alone.
    QCOMPARE(list->item(1)->toolTip(), QStringLiteral("Service record PDF (idle)"));
    QCOMPARE(list->item(2)->toolTip(), QStringLiteral("stopped"));
    QVERIFY(m_screen->isVisible());
    QVERIFY(m_home->messages.empty());
}

void TestAutoFrmPrtSelect::paperOnOpening_data()
{
    // Each row gives the stored paper value, the radio button expected to be checked, and the code
    // shown in Label5.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("code");
    QTest::newRow("A4") << "A4" << "OptPt_2" << "A4";
    QTest::newRow("LGL") << "LGL" << "OptPt_1" << "LGL";
    // An empty value and an unknown one such as B5 both fall back to LETTER with code LT.
    QTest::newRow("empty") << "" << "OptPt_0" << "LT";
    QTest::newRow("other") << "B5" << "OptPt_0" << "LT";
}

void TestAutoFrmPrtSelect::paperOnOpening()
{
    QFETCH(QString, stored);
    QFETCH(QString, option);
    QFETCH(QString, code);
    // The value is written before open, so the screen reads it while opening.
    QVERIFY(IniWrite(QStringLiteral("Printer"), QStringLiteral("paper"),
                     m_home->ctx.iniPath(), stored));
    open();
    QVERIFY(get<QRadioButton>(qPrintable(option))->isChecked());
    QCOMPARE(get<QRadioButton>("OptPt_0")->text(), QStringLiteral("LETTER"));
    QCOMPARE(get<QRadioButton>("OptPt_1")->text(), QStringLiteral("LEGAL"));
    QCOMPARE(get<QLabel>("Label5")->text(), code);
    QCOMPARE(m_screen->paperCode(), code);
    // Opening reads; it never writes.
    QCOMPARE(storedPaper(), stored);
}

// Apply with Office and LEGAL asks the fake once for Office, shows Office as the default, and
// stores LGL, all without a message or closing the screen.
void TestAutoFrmPrtSelect::applyMakesTheChosenPrinterTheDefault()
{
    open();
    choose(QStringLiteral("Office"));
    get<QRadioButton>("OptPt_1")->click();
    QTest::mouseClick(get<QPushButton>("cmdChenge"), Qt::LeftButton);
    QCOMPARE(m_home->printers.asked, QStringList{"Office"});
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("Office"));
    QCOMPARE(get<QLabel>("Label5")->text(), QStringLiteral("LGL"));
    QCOMPARE(storedPaper(), QStringLiteral("LGL"));
    QVERIFY(m_screen->isVisible());
    QVERIFY(m_home->messages.empty());
}

void TestAutoFrmPrtSelect::enterInTheListApplies()
{
    open();
    QListWidget *list = get<QListWidget>("ListPrinters");
    list->setFocus();
    // The list opens with the default PDF current, so one Down lands on PDF2.
    QTest::keyClick(list, Qt::Key_Down); // PDF -> PDF2
    get<QRadioButton>("OptPt_2")->click();
    // Return in the list applies the choice the same way as the Apply button.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(m_home->printers.asked, QStringList{"PDF2"});
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("PDF2"));
    QCOMPARE(storedPaper(), QStringLiteral("A4"));
    QVERIFY(m_screen->isVisible());
}

// A4 is stored first, so the check that it is still A4 proves that the LEGAL click was not saved
// when OK was pressed.
void TestAutoFrmPrtSelect::okAppliesNothing()
{
    QVERIFY(IniWrite(QStringLiteral("Printer"), QStringLiteral("paper"),
                     m_home->ctx.iniPath(), QStringLiteral("A4")));
    open();
    choose(QStringLiteral("Office"));
    get<QRadioButton>("OptPt_1")->click();
    QTest::mouseClick(get<QPushButton>("cmdOK"), Qt::LeftButton);
    QVERIFY(!m_screen->isVisible());
    QCOMPARE(storedPaper(), QStringLiteral("A4"));
    QVERIFY(m_home->printers.asked.isEmpty());
    QCOMPARE(m_home->printers.defaultName, QStringLiteral("PDF"));
}

void TestAutoFrmPrtSelect::applyWithoutAChosenPrinterStoresOnlyThePaper()
{
    // With no default printer, the screen opens with Label3 showing Nothing and no item selected.
    m_home->printers.defaultName.clear();
    open();
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("Nothing"));
    QCOMPARE(get<QListWidget>("ListPrinters")->selectedItems().size(), 0);
    get<QRadioButton>("OptPt_2")->click();
    // Apply with nothing selected still stores the paper but asks no printer to become the
    // default.
    QTest::mouseClick(get<QPushButton>("cmdChenge"), Qt::LeftButton);
    QVERIFY(m_home->printers.asked.isEmpty());
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("Nothing"));
    QCOMPARE(storedPaper(), QStringLiteral("A4"));
    QVERIFY(m_home->messages.empty());
}

void TestAutoFrmPrtSelect::refusedDefaultIsReportedAndTheLabelStays()
{
    // With a refusal set, the fake turns down the request to change the default, and the screen
    // reports it with the printer's name and the refusal on the next line.
    m_home->printers.refusal = QStringLiteral("Forbidden by the print server.");
    open();
    choose(QStringLiteral("Office"));
    QTest::mouseClick(get<QPushButton>("cmdChenge"), Qt::LeftButton);
    QCOMPARE(m_home->messages.calls().size(), 1);
    const test::MessageCall said = m_home->lastMessage();
    QCOMPARE(said.text, QStringLiteral("\"Office\" could not be made the default printer.\n"
                                       "Forbidden by the print server."));
    QCOMPARE(said.icon, MsgIcon::Exclamation);
    QCOMPARE(said.title, QStringLiteral("Tavrel"));
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("PDF"));
    // The paper is still applied.
    QCOMPARE(storedPaper(), QStringLiteral("LT"));
}

void TestAutoFrmPrtSelect::labelShowsTheDefaultTheSystemReports()
{
    // The fake records the request but keeps PDF as the default, so Label3 has to show what the
    // system reports, not the name that was chosen.
    m_home->printers.ignoreChange = true;
    open();
    choose(QStringLiteral("Office"));
    QTest::mouseClick(get<QPushButton>("cmdChenge"), Qt::LeftButton);
    QCOMPARE(m_home->printers.asked, QStringList{"Office"});
    QCOMPARE(get<QLabel>("Label3")->text(), QStringLiteral("PDF"));
}

void TestAutoFrmPrtSelect::noPrinterSaysSoAndCloses()
{
    // The only printer is one the list leaves out, so the screen has nothing to offer.
    m_home->printers.setNames({"Rendering Subsystem"});
    m_home->printers.defaultName.clear();
    open();
    // Closing follows show, so QTRY_VERIFY polls until the screen is hidden.
    QTRY_VERIFY(!m_screen->isVisible());
    QCOMPARE(m_home->messages.calls().size(), 1);
    QCOMPARE(m_home->lastMessage().text, QStringLiteral("There is no Printer which can be used"));
    QCOMPARE(m_home->lastMessage().icon, MsgIcon::Exclamation);
}

QTEST_MAIN(TestAutoFrmPrtSelect)
#include "tst_auto_frmprtselect.moc"
