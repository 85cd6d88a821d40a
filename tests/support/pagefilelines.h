#pragma once

#include <QString>
#include <QStringList>

namespace tavrel::test {

/// Lines of a page data file for fixtures: a block of 256 address lines for the addresses FF
/// down to 00 (line(address) gives each) followed by "@".
template <typename F>
QStringList pageBlock(F line)
{
    QStringList lines;
    for (int address = 255; address >= 0; --address)
        lines << line(address);
    lines << QStringLiteral("@");
    return lines;
}

/// n blocks of pages without data: "@" alone each.
inline QStringList emptyBlocks(int n)
{
    return QStringList(n, QStringLiteral("@"));
}

} // namespace tavrel::test
