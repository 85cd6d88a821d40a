#pragma once

#include <QString>

namespace tavrel {

class AppContext;

/// Reads one byte of the camcorder (page and address as hex texts, the page as the unit
/// addresses it: 0..F). The byte as hex without a leading zero ("5", "A5"); "FFFF" when
/// the address holds no data; "xx" when the read failed; with ReadRetry a failed read is
/// tried up to 6 more times, and when it still fails the communication message is shown and
/// the result is the unit's code as text ("-3").
QString Read_Byte(AppContext &context, const QString &page, const QString &address);

/// Writes one byte (hex texts); sets failed to 1 when the unit refused, leaves it otherwise.
void Write_Byte(AppContext &context, const QString &page, const QString &address,
                const QString &data, int &failed);

/// Switches the camcorder's page mode: the fixed write-enable byte, then the switch byte
/// (page, address, value) and its commit. Each refused step is shown ("Error: WE  ",
/// "Error: Set = ", "Error: Store = " with the code) and the next is still sent. True when
/// all three were taken.
bool Set_SubPageMode(AppContext &context, int page, int address, int value);

} // namespace tavrel
