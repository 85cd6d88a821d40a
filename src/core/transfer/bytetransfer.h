#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

class AppContext;

/// Reads one byte of the camcorder (page and address as hex texts, the page as the unit
/// addresses it: 0..F). The byte as hex without a leading zero ("5", "A5"); "FFFF" when
/// the address holds no data; "xx" when the read failed; with ReadRetry a failed read is
/// tried up to 6 more times, and when it still fails the communication message is shown and
/// the result is the unit's code as text ("-3").
QString Read_Byte(AppContext &context, const QString &page, const QString &address);

/// Read_Byte without the message: the same texts, for callers that report the failure
/// themselves.
QString readByteText(AppContext &context, int page, int address);

/// Writes one byte (hex texts); sets failed to 1 when the unit refused, leaves it otherwise.
void Write_Byte(AppContext &context, const QString &page, const QString &address,
                const QString &data, int &failed);

/// Switches the camcorder's page mode: the fixed write-enable byte, then the switch byte
/// (page, address, value) and its commit. Each refused step is shown ("Error: WE  ",
/// "Error: Set = ", "Error: Store = " with the code) and the next is still sent. True when
/// all three were taken.
bool Set_SubPageMode(AppContext &context, int page, int address, int value);

/// Set_SubPageMode without the messages: the texts of the refused steps, empty when the
/// camcorder took all three.
QStringList switchPageMode(AppContext &context, int page, int address, int value);

/// True for the unit's codes that mean the camcorder no longer answers (-2, -3, -5): the
/// codes that the communication message stands for.
bool isLinkLoss(int code);

} // namespace tavrel
