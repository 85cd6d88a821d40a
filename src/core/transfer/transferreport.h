#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// What went wrong in a transfer, one line per failure, in order.
struct TransferReport {
    QStringList failures;

    bool ok() const { return failures.isEmpty(); }
    void add(const QString &failure) { failures << failure; }
    void add(const QStringList &more) { failures += more; }
    void merge(const TransferReport &other) { failures += other.failures; }
};

} // namespace tavrel
