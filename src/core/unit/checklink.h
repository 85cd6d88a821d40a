#pragma once

#include <QList>
#include <QString>

namespace tavrel {

class AppContext;

/// One entry of the model's write-enable list as the link check read it (hex texts).
struct WriteEnableEntry {
    QString page;
    QString address;
    QString data;
    friend bool operator==(const WriteEnableEntry &, const WriteEnableEntry &) = default;
};

/// The write-enable list of the current model as the last link check found it: the count
/// the setting file gives and the entries read (at most that many).
struct WriteEnableTable {
    int count = 0;
    QList<WriteEnableEntry> entries;
};

/// The camcorder link check run before any screen talks to the camcorder: reopens the unit
/// at the selection's port, reads the write-enable list of the model setting file into table
/// and probes the camcorder by reading the byte of the first entry. False when the setting
/// file cannot be read (no message) or the probe fails (message 5125 and what the unit says
/// is wrong with it, unit closed).
bool CheckLink(AppContext &ctx, WriteEnableTable &table);

/// CheckLink filling the program-wide table, linkWriteEnableTable().
bool CheckLink(AppContext &ctx);

/// The program-wide write-enable table of the last CheckLink(ctx).
WriteEnableTable &linkWriteEnableTable();

/// The interface unit's firmware version as text ("2.02"), read at the port stored in
/// Tavrel.ini. Empty when the unit does not open (it is then left as it is) or does not
/// report a version.
QString ReadInterfaceVersion(AppContext &ctx);

} // namespace tavrel
