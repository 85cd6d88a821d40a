/*
 * Drives the data screen's Print, PDF, Preview and printer-setting commands against a system with
 * no printer. Each test gets a fresh output folder and a harness that opens the data screen with
 * four tabs. Init puts one byte into the fourth tab's grid and moves to the third tab and a cell,
 * so the sheets can be checked for that byte and the view for the place being kept. Menu actions
 * are triggered by object name, and their dialogs take the answers queued on the message recorder,
 * in order. Saved PDFs are read back with PdfContents to count pages, read the page size and
 * search the text.
 */
#include "gui/printing/gridprinting.h"

#include "core/app/inifile.h"
#include "core/transfer/pagestore.h"
#include "gui/datahandling/cyo_frmmain.h"
#include "gui/printing/auto_frmprtselect.h"

#include "pdfreader.h"
#include "support/screenharness.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrel;
using tavrel::test::MessageCall;
using tavrel::test::PdfContents;
using tavrel::test::ScreenHarness;

/// The data screen's Print menu on the harness's data screen home (four tabs: 0, 1, A, 17),
/// with no print server: the system has no printer.
class TestGridPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelPrintsNothing();
    void withoutAPrinterTheSheetsCanGoToAPdf();
    void declinedPdfWritesNothing();
    void savedPdfHasAPagePerSheetOnThePaper_data();
    void savedPdfHasAPagePerSheetOnThePaper();
    void noTabsPrintNothing();
    void pdfThatCannotBeWrittenIsReported();
    void previewShowsTheSheets();
    void printerSettingOpensTheSelection();

private:
    // Finds the QAction by object name and triggers it synchronously, so any dialog it opens takes
    // the answers queued before the call.
    void trigger(const char *action)
    {
        ScreenHarness::control<QAction>(m_screen, QLatin1String(action))->trigger();
    }
    // Paths go into the current test's temporary folder, which outEmpty inspects.
    QString pdfPath(const QString &name) const { return m_out->filePath(name); }

    std::unique_ptr<ScreenHarness> m_home;
    Cyo_FrmMain *m_screen = nullptr;
    // Lives as long as the test object and holds a socket path that is never created.
    QTemporaryDir m_noServer;
    // Held by pointer so init can replace it for each test; the QTemporaryDir being replaced
    // removes its folder.
    std::unique_ptr<QTemporaryDir> m_out;
    // Counts files only, so an empty result means no output was written.
    bool outEmpty() const { return QDir(m_out->path()).entryList(QDir::Files).isEmpty(); }
};

void TestGridPrinting::initTestCase()
{
    // Never a real printer: a print server that does not exist has no printers.
    const QString noServer = m_noServer.filePath(QStringLiteral("no-server.sock"));
    // CUPS_SERVER points printing at a socket that does not exist; LPDEST and PRINTER are cleared
    // so the environment names no default destination.
    qputenv("CUPS_SERVER", QFile::encodeName(noServer));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void TestGridPrinting::init()
{
    m_out = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<ScreenHarness>();
    m_home->buildDataScreenHome();
    m_screen = &m_home->openDataScreen();
    QCOMPARE(m_screen->pageTabs().TabCount(), 4);
    // A byte the sheets must show, and a place the technician is at.
    m_screen->pageTabs().grid(3).setCell(0x21, StoreCell::byte(0xC4));
    m_screen->pageTabs().setCurrentTab(2);
    m_screen->pageTabs().Select_Cell(5, 7);
}

void TestGridPrinting::cleanup()
{
    m_screen = nullptr;
    m_home.reset();
}

void TestGridPrinting::cancelPrintsNothing()
{
    // Cancel to the first confirmation stops printing before any other dialog or file.
    m_home->messages.answer(MsgResult::Cancel);
    trigger("mnuPrinter");
    QCOMPARE(m_home->messages.calls().size(), 1);
    const MessageCall asked = m_home->messages.calls().first();
    QCOMPARE(asked.text, QStringLiteral("Data is printed . Is the preparation good?"));
    QCOMPARE(asked.title, QStringLiteral("Tavrel"));
    QCOMPARE(asked.icon, MsgIcon::Question);
    QCOMPARE(asked.buttons, MsgButtons::OkCancel);
    QVERIFY(outEmpty());
}

void TestGridPrinting::withoutAPrinterTheSheetsCanGoToAPdf()
{
    const QString path = pdfPath(QStringLiteral("sheets"));
    // Answers are used in order: Ok to the confirmation, Yes to the offer of a PDF, then the path
    // for the save dialog.
    m_home->messages.answer(MsgResult::Ok);
    m_home->messages.answer(MsgResult::Yes);
    m_home->messages.answer(path);
    trigger("mnuPrinter");

    const QList<MessageCall> &calls = m_home->messages.calls();
    QCOMPARE(calls.size(), 3);
    QVERIFY(calls.at(1).text.startsWith(
        QStringLiteral("There is no Printer which can be used\n")));
    QCOMPARE(calls.at(1).buttons, MsgButtons::YesNo);
    QCOMPARE(calls.at(2).kind, MessageCall::Kind::SaveFile);
    QCOMPARE(calls.at(2).fileName, QStringLiteral("Tavrel KQZ J.pdf"));

    // The extension is added; one document, a page per sheet.
    const PdfContents pdf = PdfContents::read(path + QStringLiteral(".pdf"));
    QVERIFY2(pdf.problem.isEmpty(), qPrintable(pdf.problem));
    // Two tabs fit on a sheet, so the four tabs make two pages.
    QCOMPARE(pdf.pages, 2);
    QCOMPARE(pdf.title, QStringLiteral("Tavrel KQZ J"));
    QVERIFY2(pdf.pageSize.contains(QStringLiteral("letter")), qPrintable(pdf.pageSize));
    const QString text = pdf.text;
    // The model header is printed once on each page.
    QCOMPARE(text.count(QStringLiteral("ModelName : KQZ - J")), 2);
    QVERIFY2(text.contains(QStringLiteral("1/2 2026/01/05 10:00:00")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("2/2 2026/01/05 10:00:00")));
    for (const char *caption : {"Pg:0", "Pg:1", "Pg:A", "Pg:17"})
        QVERIFY2(text.contains(QLatin1String(caption)), caption);
    QVERIFY(text.contains(QStringLiteral("| 00 | 01 | 02 |")));
    // Page 17, address 21: row 20, the second cell.
    QVERIFY2(text.contains(QStringLiteral("20 | , C4 ,")), qPrintable(text));

    // The technician is where he was.
    QCOMPARE(m_screen->pageTabs().CurrentTab(), 2);
    QCOMPARE(m_screen->pageTabs().Get_CellAddress(), QStringLiteral("64"));
}

void TestGridPrinting::declinedPdfWritesNothing()
{
    m_home->messages.answer(MsgResult::Ok);
    // No to the PDF offer ends the run after two messages, and no file is written.
    m_home->messages.answer(MsgResult::No);
    trigger("mnuPrinter");
    QCOMPARE(m_home->messages.calls().size(), 2);
    QVERIFY(outEmpty());
}

void TestGridPrinting::savedPdfHasAPagePerSheetOnThePaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("size");
    // pdfinfo's sizes in points.
    QTest::newRow("LT") << "LT" << "612 x 792 pts";
    QTest::newRow("LGL") << "LGL" << "612 x 1008 pts";
    QTest::newRow("A4") << "A4" << "595 x 842 pts";
}

void TestGridPrinting::savedPdfHasAPagePerSheetOnThePaper()
{
    QFETCH(QString, paper);
    QFETCH(QString, size);
    // The stored paper code decides the page size of the PDF.
    QVERIFY(m_home->ctx.settings().savePaper(paper).ok());
    // Three tabs make two sheets, the second holding only the third tab.
    m_screen->pageTabs().setTabPages({"0", "1", "A"});
    const QString path = pdfPath(paper + QStringLiteral(".pdf"));
    m_home->messages.answer(path);
    trigger("mnuPdf");
    // The PDF command asks for no confirmation, so the save dialog is the only call.
    QCOMPARE(m_home->messages.calls().size(), 1);
    const PdfContents pdf = PdfContents::read(path);
    QVERIFY2(pdf.problem.isEmpty(), qPrintable(pdf.problem));
    QCOMPARE(pdf.pages, 2);
    QVERIFY2(pdf.pageSize.startsWith(size), qPrintable(pdf.pageSize));
    // The third tab is alone on the second sheet.
    const QString second = pdf.text.section(QLatin1Char('\f'), 1);
    QVERIFY2(second.contains(QStringLiteral("Pg:A")), qPrintable(second));
    QVERIFY(!second.contains(QStringLiteral("Pg:1")));
    QVERIFY(second.contains(QStringLiteral("2/2 ")));
}

// With no tabs, Print stops after its confirmation, and PDF opens no dialog at all, so only one
// call is recorded.
void TestGridPrinting::noTabsPrintNothing()
{
    m_screen->pageTabs().setTabPages({});
    m_home->messages.answer(MsgResult::Ok);
    trigger("mnuPrinter");
    trigger("mnuPdf");
    QCOMPARE(m_home->messages.calls().size(), 1);
}

void TestGridPrinting::pdfThatCannotBeWrittenIsReported()
{
    // The folder in this path does not exist and is not created, so the write fails.
    const QString path = pdfPath(QStringLiteral("missing/folder/sheets.pdf"));
    m_home->messages.answer(path);
    trigger("mnuPdf");
    QCOMPARE(m_home->messages.calls().size(), 2);
    const MessageCall said = m_home->lastMessage();
    QCOMPARE(said.icon, MsgIcon::Critical);
    // The critical message names the path with native separators.
    QVERIFY2(said.text.contains(QDir::toNativeSeparators(path)), qPrintable(said.text));
    QVERIFY(!QFileInfo::exists(path));
}

void TestGridPrinting::previewShowsTheSheets()
{
    // It starts at -1, so the comparison fails if the callback never runs.
    int pages = -1;
    // The callback waits for the preview to render, records the page count, then rejects the
    // dialog so that trigger returns.
    ScreenHarness::whenDialogShown<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *dialog) {
        auto *widget = dialog->findChild<QPrintPreviewWidget *>();
        QTRY_VERIFY(widget->pageCount() > 0);
        pages = widget->pageCount();
        dialog->reject();
    });
    trigger("mnuPreview");
    QCOMPARE(pages, 2);
    QVERIFY2(m_home->messages.empty(), qPrintable(m_home->messages.texts().join('|')));
}

void TestGridPrinting::printerSettingOpensTheSelection()
{
    // The selection screen takes its list from the harness's fake printers, so PDF is its first
    // item.
    m_home->printers.setNames({"PDF"});
    QString shown;
    ScreenHarness::whenDialogShown<Auto_FrmPrtSelect>([&shown](Auto_FrmPrtSelect *dialog) {
        shown = ScreenHarness::control<QListWidget>(dialog, QStringLiteral("ListPrinters"))
                    ->item(0)
                    ->text();
        // Accepting closes the selection so that trigger can return.
        dialog->accept();
    });
    trigger("mnuPrtset");
    QCOMPARE(shown, QStringLiteral("PDF"));
}

QTEST_MAIN(TestGridPrinting)
#include "tst_gridprinting.moc"
