#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// What went wrong in a transfer, one line per failure, in order. Failures whose message
/// box was already shown while the transfer ran are counted apart, so a summary at the end
/// does not repeat them for nothing.
struct TransferReport {
    QStringList failures;
    int alreadyShown = 0;

    bool ok() const { return failures.isEmpty(); }
    void add(const QString &failure, bool shown = false)
    {
        failures << failure;
        if (shown)
            ++alreadyShown;
    }
    void add(const QStringList &more)
    {
        for (const QString &f : more)
            add(f);
    }
    /// Takes over another report's failures, shown ones counted as shown.
    void merge(const TransferReport &other)
    {
        failures += other.failures;
        alreadyShown += other.alreadyShown;
    }
    /// True when some failure has not been shown yet.
    bool hasUnshown() const { return failures.size() > alreadyShown; }
};

} // namespace tavrel
