#pragma once

namespace tavrel {

/// How long the backups taken before a WRITE stay: every backup younger than days, and
/// at least the newest count of a model and destination, whichever camcorder they came from
/// ([Backup] KeepDays and KeepCount of Tavrel.ini).
struct BackupRetention {
    static constexpr int DefaultDays = 30;
    static constexpr int DefaultCount = 20;

    int days = DefaultDays;
    int count = DefaultCount;
};

} // namespace tavrel
