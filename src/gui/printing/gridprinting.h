#pragma once

#include "core/app/result.h"
#include "core/printing/sheetlayout.h"

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace tavrel {

class AppContext;
class PageTabs;

/// The data screen's Print menu: the page grids printed two to a sheet on the default
/// printer, previewed, or saved as PDF, and the printer selection screen. The technician's
/// current tab and cell stay as they were.
class GridPrinting : public QObject {
    Q_OBJECT
public:
    /// destinationShown gives the destination the screen shows (it goes into the title).
    GridPrinting(AppContext &ctx, const PageTabs &tabs,
                 std::function<QString()> destinationShown, QWidget *screen);

    /// Adds the items mnuPrinter, mnuPreview, mnuPdf and mnuPrtset to the Print menu.
    void fillMenu(QMenu *print);

    /// Printer: asks whether the printer is ready, then prints every shown tab on the
    /// default printer. Without a printer it offers a PDF instead.
    void printToDefault();
    /// Print Preview: the same sheets in the preview, from which they can be printed.
    void preview();
    /// Save as PDF: the sheets into a PDF file the technician names.
    void saveAsPdf();
    /// Printer Setting: the printer selection screen, modal.
    void printerSetting();

    /// The sheets of the shown tabs on the paper Tavrel.ini holds, timed now.
    QList<Sheet> sheets() const;
    /// "Tavrel <model> <destination>": the job's name on the printer and the PDF's title.
    QString jobName() const;

    static QString preparationQuestion();
    static QString noPrinterText();

private:
    void saveSheetsAsPdf(const QList<Sheet> &sheets);
    void report(const Result<void> &result) const;

    AppContext &m_ctx;
    const PageTabs &m_tabs;
    std::function<QString()> m_destinationShown;
    QWidget *m_screen;
};

} // namespace tavrel
