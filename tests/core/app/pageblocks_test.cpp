/*
 * Checks PageBlocks::parse. The first line is the title, and after it come blocks, each a run of
 * address lines from FF down to 00 ended by a line "@". In an address line, "0" leaves the address
 * Absent, "1" followed by two hex digits stores that byte, and "1xx" stores NoData. A block that
 * is only its "@" has hasLines false. At most MaxBlocks blocks are taken. An error names the
 * 1-based line and quotes a short start of it.
 */
#include "core/app/pageblocks.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

/// 256 address lines (FF first) and "@"; line(a) gives each.
template <typename F>
QStringList block(F line)
{
    QStringList lines;
    // Counting down means the first line of the block is address FF, matching the parser's order.
    for (int a = 255; a >= 0; --a)
        lines << line(a);
    lines << QStringLiteral("@");
    return lines;
}

} // namespace

TEST(PageBlocks, ReadsEachLineIntoItsAddressAndTheTitleAsItIs)
{
    // The title has outer spaces, a comma and an "@", and it must come back unchanged, so the
    // first line is never trimmed or read as the end of a block.
    const QStringList lines =
        QStringList{QStringLiteral(" Unit 7, @ ")} + QStringList{QStringLiteral("@")}
        + block([](int a) {
              switch (a) {
              case 0xFF:
                  // Lower-case hex is accepted: "1aB" stores 0xAB.
                  return QStringLiteral("1aB");
              case 0x80:
                  // "1Xx" gives NoData, so the letters of "1xx" are not matched by case.
                  return QStringLiteral("1Xx");
              case 0x00:
                  return QStringLiteral("100");
              default:
                  return QStringLiteral("0");
              }
          });
    const Result<PageBlocks> read = PageBlocks::parse(lines);
    ASSERT_TRUE(read) << qPrintable(read.error().text);
    EXPECT_EQ(read->title, QStringLiteral(" Unit 7, @ "));
    ASSERT_EQ(read->blocks.size(), 2u);
    // The "@" straight after the title closes an empty block 0.
    EXPECT_FALSE(read->blocks[0].hasLines);
    const PageBlocks::Block &page1 = read->blocks[1];
    EXPECT_TRUE(page1.hasLines);
    EXPECT_EQ(page1.values[0xFF], 0xAB);
    EXPECT_EQ(page1.values[0x80], PageBlocks::NoData);
    // Lines "0" leave their address Absent, which is different from NoData.
    EXPECT_EQ(page1.values[0x7F], PageBlocks::Absent);
    EXPECT_EQ(page1.values[0x00], 0x00);
}

TEST(PageBlocks, TakesAllTwoHundredFiftySixPagesAndNotOneMore)
{
    QStringList lines{QStringLiteral("t")};
    // 256 full blocks, each ending in "@", which is exactly MaxBlocks.
    for (int page = 0; page < PageBlocks::MaxBlocks; ++page)
        lines += block([](int) { return QStringLiteral("1FF"); });
    const Result<PageBlocks> read = PageBlocks::parse(lines);
    ASSERT_TRUE(read) << qPrintable(read.error().text);
    EXPECT_EQ(read->blocks.size(), 256u);
    EXPECT_EQ(read->blocks[255].values[0], 0xFF);

    lines << QStringLiteral("@");
    const Result<PageBlocks> tooMany = PageBlocks::parse(lines);
    EXPECT_FALSE(tooMany);
    // The extra "@" is the last line, so its number equals lines.size().
    EXPECT_EQ(tooMany.error().text,
              QStringLiteral("line %1: \"@\" after the block of the last page (FF)")
                  .arg(lines.size()));
}

TEST(PageBlocks, AnErrorNamesTheLineAndQuotesOnlyAShortPiece)
{
    const QStringList lines{QStringLiteral("t"), QStringLiteral("@"),
                            QStringLiteral("1") + QString(5000, QLatin1Char('A'))};
    const Result<PageBlocks> read = PageBlocks::parse(lines);
    EXPECT_FALSE(read);
    // The quote is "1" plus 39 letters, 40 characters in all, followed by "..." however long the
    // line is.
    EXPECT_EQ(read.error().text,
              QStringLiteral("line 3: \"1%1...\" is not an address line (\"0\", \"1\" and "
                             "two hex digits, or \"1xx\")")
                  .arg(QString(39, QLatin1Char('A'))));
}

TEST(PageBlocks, ATitleKeepsNoByteOrderMark)
{
    // Written again, a mark at the start of the title would be read as the file's own and
    // dropped: the title would change on its way round.
    const QString mark(QChar(0xFEFF));
    const Result<PageBlocks> read =
        PageBlocks::parse({mark + mark + QStringLiteral("Unit") + mark, QStringLiteral("@")});
    ASSERT_TRUE(read) << qPrintable(read.error().text);
    EXPECT_EQ(read->title, QStringLiteral("Unit") + mark);
}
