/*
 * Fills the Print menu and carries out its four commands. Each command builds sheets from the page
 * tabs, the model name, the destination text, the paper stored in the settings and the clock, and
 * hands them to SheetPrinter. The target is a QPrinter for the default printer, the preview
 * dialog's printer, or a QPdfWriter. Failures come back as a Result and report() shows them as a
 * critical message. jobName() is used as the printer document name, the PDF title and the
 * suggested file name.
 */
#include "gui/printing/gridprinting.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/texttable.h"
#include "core/printing/papertable.h"
#include "core/printing/printersystem.h"
#include "core/transfer/pagetabs.h"
#include "gui/printing/auto_frmprtselect.h"
#include "core/printing/printingtexts.h"
#include "gui/printing/sheetprinter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tavrel {

GridPrinting::GridPrinting(AppContext &ctx, const PageTabs &tabs,
                           std::function<QString()> destinationShown, QWidget *screen)
    : QObject(screen), m_ctx(ctx), m_tabs(tabs),
      m_destinationShown(std::move(destinationShown)), m_screen(screen)
{
}

QString GridPrinting::preparationQuestion()
{
    return QStringLiteral("Data is printed . Is the preparation good?");
}

QString GridPrinting::noPrinterText()
{
    return QStringLiteral("There is no Printer which can be used");
}

void GridPrinting::fillMenu(QMenu *print)
{
    const int language = m_ctx.selection.Language;
    using Command = void (GridPrinting::*)();
    // Each item gets an object name and is connected to a member of this object, so the connection
    // ends when this object is destroyed.
    auto add = [this, print](const QString &name, const QString &caption, Command slot) {
        QAction *action = print->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("mnuPrinter"), QStringLiteral("Printer"), &GridPrinting::printToDefault);
    add(QStringLiteral("mnuPreview"), PrintingTexts::previewItem(language),
        &GridPrinting::preview);
    add(QStringLiteral("mnuPdf"), PrintingTexts::pdfItem(language), &GridPrinting::saveAsPdf);
    print->addSeparator();
    add(QStringLiteral("mnuPrtset"), QStringLiteral("Printer Setting"),
        &GridPrinting::printerSetting);
}

QString GridPrinting::jobName() const
{
    return QStringLiteral("Tavrel ") + m_ctx.selection.ModelName + QLatin1Char(' ')
           + m_destinationShown();
}

QList<Sheet> GridPrinting::sheets() const
{
    // The sheets are rebuilt on every call, so the destination text and the time are current each
    // time; the preview calls this on every repaint.
    return SheetLayout::sheets(m_tabs, m_ctx.selection.ModelName, m_destinationShown(),
                               PaperTable::stored(m_ctx.settings()), m_ctx.clock());
}

void GridPrinting::report(const Result<void> &result) const
{
    // A successful result shows nothing.
    if (!result.ok())
        m_ctx.messages().message(result.error().text, programTitle(), MsgIcon::Critical);
}

void GridPrinting::printToDefault()
{
    MessageService &messages = m_ctx.messages();
    // Any answer other than OK, including closing the box, ends the command without printing.
    if (messages.message(preparationQuestion(), programTitle(), MsgIcon::Question,
                         MsgButtons::OkCancel)
        != MsgResult::Ok)
        return;
    const QList<Sheet> all = sheets();
    // When there are no sheets, nothing is printed and no message is shown.
    if (all.isEmpty())
        return;
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // With no default printer, a Yes answer saves the sheets that were already built as a PDF.
    if (printerInfo.isNull()) {
        // Rather a PDF for the service record than nothing at all.
        if (messages.message(noPrinterText() + QStringLiteral("\n\n")
                                 + PrintingTexts::offerPdf(m_ctx.selection.Language),
                             programTitle(), MsgIcon::Exclamation, MsgButtons::YesNo)
            == MsgResult::Yes)
            saveSheetsAsPdf(all);
        return;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(jobName());
    PrinterSystem &printers = m_ctx.printers();
    // jobStarting() comes before the print and jobOutcome() after a successful one, so the printer
    // system's verdict can still turn a finished document into a failure.
    printers.jobStarting();
    Result<void> printed = SheetPrinter::print(printer, all, PaperTable::stored(m_ctx.settings()));
    if (printed.ok())
        printed = printers.jobOutcome();
    // The error names the printer, followed by the underlying reason.
    if (!printed.ok())
        report(Error{QStringLiteral("The sheets could not be printed on %1. %2")
                         .arg(printerInfo.printerName(), printed.error().text)});
}

void GridPrinting::preview()
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer the preview's QPrinter is switched to PDF output, so the dialog still has
    // a device to paint on.
    if (!printerInfo.isNull())
        printer.setPrinterName(printerInfo.printerName());
    else
        printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setDocName(jobName());
    const Paper &paper = PaperTable::stored(m_ctx.settings());
    // The page size is set before the dialog opens so that the preview pages match the stored
    // paper.
    printer.setPageSize(SheetPrinter::pageSize(paper));

    QPrintPreviewDialog dialog(&printer, m_screen);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(PrintingTexts::previewItem(m_ctx.selection.Language)
                              .remove(QChar(0x2026)));
    Result<void> last;
    // The dialog can ask for painting many times, once for each preview refresh and again when
    // printing from it; last keeps only the latest outcome, which is reported after exec()
    // returns.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [this, &last](QPrinter *target) {
                last = SheetPrinter::print(*target, sheets(),
                                           PaperTable::stored(m_ctx.settings()));
            });
    dialog.resize(900, 700);
    dialog.exec();
    report(last);
}

void GridPrinting::saveAsPdf()
{
    const QList<Sheet> all = sheets();
    if (!all.isEmpty())
        saveSheetsAsPdf(all);
}

void GridPrinting::saveSheetsAsPdf(const QList<Sheet> &sheets)
{
    const int language = m_ctx.selection.Language;
    FileRequest request;
    request.title = PrintingTexts::pdfTitle(language);
    const QString folder = m_ctx.selection.DestinationFolder;
    // When the destination folder is not an existing directory, the save dialog opens in the home
    // folder instead.
    request.folder = QFileInfo(folder).isDir() ? folder : m_ctx.home();
    request.fileName = jobName() + QStringLiteral(".pdf");
    request.filter = PrintingTexts::pdfFilter(language);
    QString path = m_ctx.messages().saveFileName(request);
    // An empty path means the technician cancelled the save dialog.
    if (path.isEmpty())
        return;
    // The extension check ignores case: "report" becomes "report.pdf", while "report.PDF" stays as
    // it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    QPdfWriter writer(path);
    writer.setTitle(jobName());
    writer.setCreator(QStringLiteral("Tavrel"));
    // The writer paints at 600 dots per inch.
    writer.setResolution(600);
    const Result<void> printed =
        SheetPrinter::print(writer, sheets, PaperTable::stored(m_ctx.settings()));
    if (!printed.ok())
        report(Error{QStringLiteral("The PDF file %1 could not be written. %2")
                         .arg(QDir::toNativeSeparators(path), printed.error().text)});
}

void GridPrinting::printerSetting()
{
    Auto_FrmPrtSelect::run(m_ctx, m_screen);
}

} // namespace tavrel
