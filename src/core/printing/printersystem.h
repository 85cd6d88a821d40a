#pragma once

#include "core/app/result.h"

#include <QList>
#include <QString>

#include <memory>

namespace tavrel {

/// A printer queue as the system lists it.
struct PrinterEntry {
    QString name;        ///< the queue's name, what the system's default names
    QString description; ///< the text the administrator gave it; may be empty
    /// What the queue does now.
    enum class State { Unknown, Idle, Printing, Stopped } state = State::Unknown;
    bool operator==(const PrinterEntry &) const = default;
};

/// The system's printers and its default printer. The printer selection screen makes one
/// the default here; the printouts then go to it.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    /// The installed printers in the system's order; empty when there is none or the print
    /// system cannot be reached.
    virtual QList<PrinterEntry> printers() const = 0;
    /// The name of the default printer as the system reports it now; empty when none.
    virtual QString defaultPrinter() const = 0;
    /// Makes name the default printer, or says why it is not.
    virtual Result<void> setDefaultPrinter(const QString &name) = 0;

    /// Called before a job is sent, so that jobOutcome() speaks of that job alone.
    virtual void jobStarting() {}
    /// What the print system answered to the job sent since jobStarting(): the reason when
    /// it refused it (a queue that takes no jobs). Printing itself never tells.
    virtual Result<void> jobOutcome() const { return {}; }

    /// The printer system of this platform: CUPS, or the Windows spooler.
    static std::unique_ptr<PrinterSystem> platform();
};

} // namespace tavrel
