// The camcorder image file: the page data file layout, read and written.

#include "core/external/camcorderimage.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavrel;
using tavrel::test::TempHome;

namespace {

/// Title, then blocks: for each page either "@" or 256 address lines (FF first) and "@".
QStringList fileWithPages(const QString &title, int pageCount,
                          const std::function<QString(int page, int address)> &line)
{
    // The callback decides for each page: an empty text for address FF marks the page as having no
    // data, so only its @ line is written.
    QStringList lines{title};
    for (int page = 0; page < pageCount; ++page) {
        const QString first = line(page, 0xFF);
        if (!first.isEmpty()) {
            // Address lines run from FF down to 00, the order the file keeps.
            for (int address = 0xFF; address >= 0; --address)
                lines.append(line(page, address));
        }
        lines.append(QStringLiteral("@"));
    }
    return lines;
}

TEST(CamcorderImage, WritesTheLayoutOfAPageDataFileAndReadsItBack)
{
    TempHome home;
    CamcorderImage image;
    image.setTitle(QStringLiteral("KQZ"));
    // Page 0 holds each address as its own value before 0x80 is cleared to NoData. Page 0x17 gets
    // one value, so it is the only other page written in full.
    for (int address = 0; address < 256; ++address)
        image.set(0, address, static_cast<std::int16_t>(address));
    image.set(0, 0x80, CamcorderImage::NoData);
    image.set(0x17, 0x05, 0x0A);

    const QString path = home.file(QStringLiteral("KQZ.dat"));
    // write() returns an empty text on success and an error text otherwise.
    ASSERT_EQ(image.write(path), QString());
    const QStringList lines = QString::fromUtf8(home.read(QStringLiteral("KQZ.dat")))
                                  .split(QStringLiteral("\r\n"));
    // Title, page 0 (256 + "@"), pages 1..16 "@", page 17 (256 + "@"), the rest "@", and the
    // empty text after the last line end.
    ASSERT_EQ(lines.size(), 1 + 257 + 0x16 + 257 + (255 - 0x17) + 1);
    EXPECT_EQ(lines.at(0), QStringLiteral("KQZ"));
    EXPECT_EQ(lines.at(1), QStringLiteral("1FF")); // address FF first
    // Address a of a page sits at index 1 + 0xFF - a. The NoData address 0x80 is written as 1xx.
    EXPECT_EQ(lines.at(1 + 0xFF - 0x80), QStringLiteral("1xx"));
    // The value 0x0A at address 0x0A shows the mark 1 followed by two upper-case hex digits.
    EXPECT_EQ(lines.at(1 + 0xFF - 0x0A), QStringLiteral("10A"));
    // Index 256 is address 00, index 257 closes page 0, and index 258 is the bare @ of the empty
    // page 1.
    EXPECT_EQ(lines.at(256), QStringLiteral("100"));
    EXPECT_EQ(lines.at(257), QStringLiteral("@"));
    EXPECT_EQ(lines.at(258), QStringLiteral("@"));

    QString error;
    const std::optional<CamcorderImage> back = CamcorderImage::read(path, &error);
    ASSERT_TRUE(back) << qPrintable(error);
    EXPECT_EQ(back->title(), QStringLiteral("KQZ"));
    // The file read back holds the same lines as the image that was written.
    EXPECT_EQ(back->lines(), image.lines());
}

TEST(CamcorderImage, ReadsFilesSavedByTheDataScreenAndTheEvrMaker)
{
    // Sixteen blocks (as the EVR data maker writes) read like 256; "0" and "1xx" are both
    // addresses without data.
    const QStringList lines =
        fileWithPages(QStringLiteral("Unit 7"), 16, [](int page, int address) -> QString {
            // Only page 2 has data; each of the other fifteen blocks is a bare @.
            if (page != 2)
                return {};
            if (address == 0x10)
                return QStringLiteral("0");
            if (address == 0x11)
                return QStringLiteral("1xx");
            // Every other address of page 2 holds its own value, written as 1 plus two upper-case
            // hex digits.
            return QStringLiteral("1%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
        });
    QString error;
    const std::optional<CamcorderImage> image = CamcorderImage::parse(lines, &error);
    ASSERT_TRUE(image) << qPrintable(error);
    EXPECT_EQ(image->title(), QStringLiteral("Unit 7"));
    EXPECT_EQ(image->at(2, 0xFF), 0xFF);
    EXPECT_EQ(image->at(2, 0x00), 0x00);
    // Both spellings of an address without data read as NoData.
    EXPECT_EQ(image->at(2, 0x10), CamcorderImage::NoData);
    EXPECT_EQ(image->at(2, 0x11), CamcorderImage::NoData);
    // Pages 1 and 3 were bare blocks, so they report no data.
    EXPECT_FALSE(image->pageHasData(1));
    EXPECT_FALSE(image->pageHasData(3));
}

TEST(CamcorderImage, RefusesMalformedFilesNamingTheLine)
{
    // One page whose 256 address lines all read 155; its @ sits at index 257.
    const QStringList full = fileWithPages(QStringLiteral("t"), 1, [](int, int) {
        return QStringLiteral("155");
    });
    QStringList tooLong = full;
    tooLong.insert(257, QStringLiteral("155")); // a 257th address line before "@"
    QStringList pastLastPage(QStringLiteral("t"));
    for (int i = 0; i < 256; ++i)
        pastLastPage.append(QStringLiteral("@"));
    pastLastPage.append(QStringLiteral("101"));
    QStringList blankInside = full;
    blankInside[5] = QString();

    struct Case {
        const char *name;
        QStringList lines;
        QString where;
    };
    const std::vector<Case> cases = {
        {"bad hex", {QStringLiteral("t"), QStringLiteral("1G0")}, QStringLiteral("line 2")},
        {"unknown mark", {QStringLiteral("t"), QStringLiteral("2AB")}, QStringLiteral("line 2")},
        {"three digits", {QStringLiteral("t"), QStringLiteral("1ABC")}, QStringLiteral("line 2")},
        {"257 addresses", tooLong, QStringLiteral("line 258")},
        {"beyond page FF", pastLastPage, QStringLiteral("line 258")},
        {"blank line in a block", blankInside, QStringLiteral("line 6")},
        {"empty file", {}, QStringLiteral("empty")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(CamcorderImage::parse(c.lines, &error));
        EXPECT_TRUE(error.contains(c.where)) << qPrintable(error);
    }

    // Blank lines after the last block are harmless.
    QStringList trailing = full;
    trailing << QString() << QString();
    // A null error pointer is accepted.
    EXPECT_TRUE(CamcorderImage::parse(trailing, nullptr));
}

TEST(CamcorderImage, MissingFileIsAnErrorNamingIt)
{
    TempHome home;
    QString error;
    // read() fails on a missing file, and its error names the file.
    EXPECT_FALSE(CamcorderImage::read(home.file(QStringLiteral("none.dat")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.dat"))) << qPrintable(error);
}

} // namespace
