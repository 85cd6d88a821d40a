#pragma once

#include "core/printing/printersystem.h"

#include <QString>

namespace tavrel {

/// The texts of printing in the language of the program (1 Japanese, 2 English).
class PrintingTexts {
public:
    static QString previewItem(int language); ///< "Print Preview…"
    static QString pdfItem(int language);     ///< "Save as PDF…"
    static QString offerPdf(int language);    ///< asked when no printer can be used
    static QString pdfTitle(int language);    ///< the save dialog's title
    static QString pdfFilter(int language);   ///< "PDF files (*.pdf)"
    /// "idle", "printing", "stopped" or "state unknown".
    static QString state(int language, PrinterEntry::State state);
    /// A printer's tool tip: its description (when it has one) and its state.
    static QString toolTip(int language, const PrinterEntry &printer);
};

} // namespace tavrel
