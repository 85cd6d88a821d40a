#pragma once

#include "core/printing/printersystem.h"

namespace tavrel {

/// The printers of the CUPS server the environment names (CUPS_SERVER, else the system's).
/// The default printer is the user's: cupsSetDests2 keeps it in $HOME/.cups/lpoptions, for
/// root in lpoptions of the server root ($CUPS_SERVERROOT, else /etc/cups). LPDEST and
/// PRINTER in the environment win over it, as they do for every CUPS program.
class CupsPrinterSystem final : public PrinterSystem {
public:
    QList<PrinterEntry> printers() const override;
    QString defaultPrinter() const override;
    Result<void> setDefaultPrinter(const QString &name) override;
    /// A request that succeeds clears what libcups remembers of the last one.
    void jobStarting() override;
    /// libcups keeps the answer to the last request of this thread: the job Qt just sent.
    Result<void> jobOutcome() const override;
};

} // namespace tavrel
