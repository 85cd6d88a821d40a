#pragma once

#include "core/printing/printersystem.h"

namespace tavrel {

/// The printers of the Windows spooler; the default printer is the user's
/// (SetDefaultPrinterW).
class WindowsPrinterSystem final : public PrinterSystem {
public:
    QList<PrinterEntry> printers() const override;
    QString defaultPrinter() const override;
    Result<void> setDefaultPrinter(const QString &name) override;
};

} // namespace tavrel
