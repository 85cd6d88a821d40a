#pragma once

#include "core/app/result.h"
#include "core/printing/papertable.h"
#include "core/printing/sheetlayout.h"

#include <QList>
#include <QPageSize>

class QPagedPaintDevice;

namespace tavrel {

/// Prints sheets on a paged device as one document, a page per sheet: one job on a printer,
/// one file from a PDF writer (a job per sheet would leave a PDF holding its last sheet).
class SheetPrinter {
public:
    /// The page size of a paper.
    static QPageSize pageSize(const Paper &paper);
    /// Sets the paper, then prints every sheet; the reason when the device refused the
    /// paper, did not start or failed.
    static Result<void> print(QPagedPaintDevice &device, const QList<Sheet> &sheets,
                              const Paper &paper);
};

} // namespace tavrel
