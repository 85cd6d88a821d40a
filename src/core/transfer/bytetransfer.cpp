/*
 * Reads and writes single camcorder bytes through the interface unit, turning hex texts into the
 * unit's 16-bit page, address and data arguments. readByteText does the read and any retries, then
 * fetches the result through latchedByte; Read_Byte turns a negative code left after the retries
 * into a link error, and Write_Byte reports a refused write as a unit error.
 */
#include "core/transfer/bytetransfer.h"

#include "core/app/msglookup.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/devicecommands.h"
#include "core/unit/interfaceunit.h"
#include "core/transfer/hextext.h"

namespace tavrel {

namespace {
constexpr int MaxReadRepeats = 6;
/// The code whose text is the communication message; the same in every language.
constexpr int LinkErrorCode = -5;
constexpr int AnyLanguage = 2;

// Text that is not 1 to 4 hex digits becomes 0; "FFFF" becomes -1 after the cast to 16 bits.
std::int16_t hexArgument(const QString &text)
{
    return static_cast<std::int16_t>(HexText::parse(text.trimmed()).value_or(0));
}

bool readFailed(VornResult r)
{
    // A negative code and a code above 999 are both failures, but only a negative one is retried.
    return r < 0 || r > 999;
}
} // namespace

QString readByteText(const CurrentCamcorder &camcorder, int page, int address)
{
    InterfaceUnit &unit = camcorder.unit();
    const auto p = static_cast<std::int16_t>(page);
    const auto a = static_cast<std::int16_t>(address);
    VornResult r = unit.SVorn_Read(p, a);
    if (readFailed(r)) {
        // Without ReadRetry any failure gives "xx" straight away, so a negative code never reaches
        // Read_Byte's error path.
        if (r > 999 || !camcorder.readRetry())
            return QStringLiteral("xx");
        // The loop stops at the first result that is not negative, which may still be above 999.
        for (int i = 0; i < MaxReadRepeats && r < 0; ++i)
            r = unit.SVorn_Read(p, a);
        if (r < 0)
            return QString::number(r);
        if (r > 999)
            return QStringLiteral("xx");
    }
    return HexText::plain(latchedByte(unit));
}

VornResult latchedByte(InterfaceUnit &unit)
{
    // The page, the address and a first byte are fetched and discarded; only the second byte read
    // is returned.
    unit.SVorn_Get_Page();
    unit.SVorn_Get_Address();
    unit.SVorn_Get_Byte();
    return unit.SVorn_Get_Byte();
}

Result<QString> Read_Byte(const CurrentCamcorder &camcorder, const QString &page,
                          const QString &address)
{
    const QString text = readByteText(camcorder, hexArgument(page), hexArgument(address));
    // Only a code text starts with '-'; plain(-1) gives "FFFF", so a missing byte is not treated
    // as an error.
    if (text.startsWith(QLatin1Char('-')))
        return Error{linkErrorText(AnyLanguage, LinkErrorCode), ErrorKind::Link, text.toInt()};
    return text;
}

bool isLinkLoss(int code)
{
    return code == -2 || code == -3 || code == -5;
}

Result<void> Write_Byte(InterfaceUnit &unit, const QString &page, const QString &address,
                        const QString &data)
{
    const VornResult r = unit.SVorn_Write(hexArgument(page), hexArgument(address),
                                          hexArgument(data));
    if (r < 0) {
        return Error{QStringLiteral("Writing %1 to page %2, address %3 failed (error %4).")
                         .arg(data.trimmed(), page.trimmed(), address.trimmed())
                         .arg(r),
                     ErrorKind::Unit, r};
    }
    return {};
}

QStringList Set_SubPageMode(InterfaceUnit &unit, int page, int address, int value)
{
    return switchPageMode(unit, page, address, value);
}

} // namespace tavrel
