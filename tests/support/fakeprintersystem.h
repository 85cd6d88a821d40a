#pragma once

#include "core/printing/printersystem.h"

#include <QStringList>

namespace tavrel::test {

/// A printer system for screen tests: a list of printers and a default that
/// setDefaultPrinter changes, unless it is told to refuse (with a reason) or to pretend
/// success while the default stays as it was (as when LPDEST overrides it).
class FakePrinterSystem : public PrinterSystem {
public:
    QList<PrinterEntry> printers() const override { return list; }
    QString defaultPrinter() const override { return defaultName; }
    Result<void> setDefaultPrinter(const QString &name) override
    {
        asked << name;
        if (!refusal.isEmpty())
            return Error{refusal};
        if (!ignoreChange)
            defaultName = name;
        return {};
    }

    /// Printers named names, all idle, without descriptions.
    void setNames(const QStringList &names)
    {
        list.clear();
        for (const QString &name : names)
            list.append({name, QString(), PrinterEntry::State::Idle});
    }

    QList<PrinterEntry> list;
    QString defaultName;
    QString refusal;          ///< when set, every change fails with this reason
    bool ignoreChange = false; ///< changes report success but the default stays
    QStringList asked;        ///< every name setDefaultPrinter was given
};

} // namespace tavrel::test
