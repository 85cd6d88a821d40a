#pragma once

#include "core/app/result.h"
#include "core/unit/interfaceunit.h"

#include <QString>
#include <QStringList>

namespace tavrel {

class CurrentCamcorder;
class InterfaceUnit;

/// Reads one byte of the camcorder (page and address as hex texts, the page as the unit
/// addresses it: 0..F). The byte as hex without a leading zero ("5", "A5"); "FFFF" when
/// the address holds no data; "xx" when the read failed. With ReadRetry a failed read is
/// tried up to 6 more times; when it still fails the result is an error (ErrorKind::Link,
/// the unit's code in engineCode, the communication message in the text) that the caller
/// shows, and whose code as text ("-3") is what the read gives to compare.
Result<QString> Read_Byte(const CurrentCamcorder &camcorder, const QString &page,
                          const QString &address);

/// Read_Byte as a text only: the unit's code as text ("-3") when the retries ran out.
QString readByteText(const CurrentCamcorder &camcorder, int page, int address);

/// The byte a successful SVorn_Read latched, fetched as the unit hands it over: -1 when the
/// address holds no data.
VornResult latchedByte(InterfaceUnit &unit);

/// Writes one byte (hex texts). An error (ErrorKind::Unit, the unit's code in engineCode)
/// when the unit refused it; nothing is shown.
Result<void> Write_Byte(InterfaceUnit &unit, const QString &page, const QString &address,
                        const QString &data);

/// Switches the camcorder's page mode: the fixed write-enable byte, then the switch byte
/// (page, address, value) and its commit, each sent even when the one before was refused.
/// The texts of the refused steps ("Error: WE  ", "Error: Set = ", "Error: Store = " with the
/// code), each shown in a plain box of its own by the caller; empty when all three were
/// taken.
QStringList Set_SubPageMode(InterfaceUnit &unit, int page, int address, int value);

/// True for the unit's codes that mean the camcorder no longer answers (-2, -3, -5): the
/// codes that the communication message stands for.
bool isLinkLoss(int code);

} // namespace tavrel
