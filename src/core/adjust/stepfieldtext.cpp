/*
 * Small shared readers of step fields: the fixed action list, memory names in Addr, the "--" byte
 * mark and a hex-digit test.
 */
#include "core/adjust/stepfieldtext.h"

namespace tavrel {

const QStringList &sequenceActionNames()
{
    // Built once on first call; callers may keep the returned reference.
    static const QStringList names{
        QStringLiteral("Write"),    QStringLiteral("WriteBit"), QStringLiteral("Check"),
        QStringLiteral("CheckBit"), QStringLiteral("InputKey"), QStringLiteral("2ByteChk"),
        QStringLiteral("Store"),    QStringLiteral("Calcu"),    QStringLiteral("Jump")};
    return names;
}

int memoryIndex(const QString &addr)
{
    // Exactly two characters, so "M10" and " M1" give 0, and so does "M0".
    if (addr.size() != 2 || addr.at(0).toUpper() != u'M' || addr.at(1) < u'1'
        || addr.at(1) > u'9') {
        return 0;
    }
    // For example "m7" gives 7.
    return addr.at(1).unicode() - u'0';
}

bool isNoByteMark(const QString &field)
{
    // Surrounding spaces are ignored, so " -- " also counts.
    return field.trimmed() == QLatin1String("--");
}

bool isHexDigits(const QString &text)
{
    // An empty text is not hex here, so callers treat empty boxes on their own.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only ASCII digits and letters pass; full-width forms are refused.
        const bool digit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F')
                           || (u >= 'a' && u <= 'f');
        if (!digit)
            return false;
    }
    return true;
}

} // namespace tavrel
