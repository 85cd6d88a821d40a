/*
 * Sets the device's page size and 10 mm margins from the paper, then drives one clsflexprint
 * through begin(), one printSheet() per sheet with NewPage() between sheets, and EndDoc(). It
 * returns the first failure it meets.
 */
#include "gui/printing/sheetprinter.h"

#include "gui/printing/clsflexprint.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>

namespace tavrel {

QPageSize SheetPrinter::pageSize(const Paper &paper)
{
    // Option 1 is Legal and 2 is A4; every other value, including 0, gives Letter.
    switch (paper.option) {
    case 1: return QPageSize(QPageSize::Legal);
    case 2: return QPageSize(QPageSize::A4);
    default: return QPageSize(QPageSize::Letter);
    }
}

Result<void> SheetPrinter::print(QPagedPaintDevice &device, const QList<Sheet> &sheets,
                                 const Paper &paper)
{
    if (!device.setPageSize(pageSize(paper)))
        return Error{QStringLiteral("The printer does not take the paper %1.").arg(paper.name)};
    // Margins the printer cannot print are widened by the device itself.
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);

    clsflexprint flex(device);
    if (Result<void> started = flex.begin(); !started.ok())
        return started;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // A new page is requested only before the second and later sheets. A refusal cancels the
        // job, and the reported number is 1-based: a failure before index 1 names sheet 2.
        if (i > 0 && !flex.NewPage()) {
            flex.KillDoc();
            return Error{QStringLiteral("The printer did not take sheet %1.").arg(i + 1)};
        }
        flex.printSheet(sheets.at(i));
    }
    return flex.EndDoc();
}

} // namespace tavrel
