/*
 * Sends the camcorder's page-mode switch and its write-enable bytes through an InterfaceUnit and
 * turns each refused step into a line of text for the caller. The two functions judge refusal
 * differently: switchPageMode counts any nonzero result as refused, while switchWriteEnable counts
 * only a negative result, so a positive answer from SVorn_Write still counts as taken. entryText
 * and hexByte shape the byte in the message.
 */
#include "core/unit/devicecommands.h"

namespace tavrel {

namespace {
QString hexByte(int value)
{
    // Upper-case hex padded to two digits: 10 gives "0A" and 255 gives "FF".
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

/// "2:10:55": page without a leading zero, address and value with two digits.
QString entryText(const UnitByte &b)
{
    return QString::number(b.page, 16).toUpper() + QLatin1Char(':') + hexByte(b.address)
           + QLatin1Char(':') + hexByte(b.value);
}
} // namespace

QStringList switchPageMode(InterfaceUnit &unit, int page, int address, int value)
{
    // No step stops the sequence, so Set and Store are sent even after the write-enable latch was
    // refused.
    QStringList refused;
    const VornResult we = unit.SVorn_Write_Only(kSubPageWriteEnable.page,
                                                kSubPageWriteEnable.address,
                                                kSubPageWriteEnable.value);
    if (we != 0)
        refused << QStringLiteral("Error: WE  %1").arg(we);
    const VornResult set = unit.SVorn_Set(static_cast<std::int16_t>(page),
                                          static_cast<std::int16_t>(address),
                                          static_cast<std::int16_t>(value));
    if (set != 0)
        refused << QStringLiteral("Error: Set = %1").arg(set);
    const VornResult store = unit.SVorn_Store();
    if (store != 0)
        refused << QStringLiteral("Error: Store = %1").arg(store);
    return refused;
}

QStringList switchWriteEnable(InterfaceUnit &unit, const std::vector<UnitByte> &bytes, bool on,
                              int *taken)
{
    QStringList failures;
    if (taken)
        *taken = 0;
    for (const UnitByte &b : bytes) {
        // When switching off, every byte gets 00 whatever its on value.
        const VornResult r = unit.SVorn_Write(b.page, b.address, on ? b.value : std::int16_t(0));
        // A positive result is not a failure, so it adds to taken like 0 does.
        if (r < 0) {
            failures << QStringLiteral("Write-enable entry %1 could not be switched %2 (%3).")
                            .arg(entryText(b), on ? QStringLiteral("on") : QStringLiteral("off"))
                            .arg(r);
        } else if (taken) {
            ++*taken;
        }
    }
    return failures;
}

} // namespace tavrel
