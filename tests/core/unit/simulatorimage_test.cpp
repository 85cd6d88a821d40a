// The camcorder image file: the page data file layout, read and written; and the simulated
// camcorder keeping it, which never loses a write silently.

#include "core/unit/camcorderimage.h"

#include "core/app/currentselection.h"
#include "core/unit/simulatedcamcorder.h"
#include "support/namedpipe.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace tavrel;
using tavrel::test::TempHome;

namespace {

/// Title, then blocks: for each page either "@" or 256 address lines (FF first) and "@".
QStringList fileWithPages(const QString &title, int pageCount,
                          const std::function<QString(int page, int address)> &line)
{
    QStringList lines{title};
    for (int page = 0; page < pageCount; ++page) {
        const QString first = line(page, 0xFF);
        if (!first.isEmpty()) {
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
    for (int address = 0; address < 256; ++address)
        image.set(0, address, static_cast<std::int16_t>(address));
    image.set(0, 0x80, CamcorderImage::NoData);
    image.set(0x17, 0x05, 0x0A);

    const QString path = home.file(QStringLiteral("KQZ.dat"));
    ASSERT_TRUE(image.write(path));
    const QStringList lines = QString::fromUtf8(home.read(QStringLiteral("KQZ.dat")))
                                  .split(QStringLiteral("\r\n"));
    // Title, page 0 (256 + "@"), pages 1..16 "@", page 17 (256 + "@"), the rest "@", and the
    // empty text after the last line end.
    ASSERT_EQ(lines.size(), 1 + 257 + 0x16 + 257 + (255 - 0x17) + 1);
    EXPECT_EQ(lines.at(0), QStringLiteral("KQZ"));
    EXPECT_EQ(lines.at(1), QStringLiteral("1FF")); // address FF first
    EXPECT_EQ(lines.at(1 + 0xFF - 0x80), QStringLiteral("1xx"));
    EXPECT_EQ(lines.at(1 + 0xFF - 0x0A), QStringLiteral("10A"));
    EXPECT_EQ(lines.at(256), QStringLiteral("100"));
    EXPECT_EQ(lines.at(257), QStringLiteral("@"));
    EXPECT_EQ(lines.at(258), QStringLiteral("@"));

    const Result<CamcorderImage> back = CamcorderImage::read(path);
    ASSERT_TRUE(back) << qPrintable(back.error().text);
    EXPECT_EQ(back->title(), QStringLiteral("KQZ"));
    EXPECT_EQ(back->lines(), image.lines());
}

TEST(CamcorderImage, ReadsFilesSavedByTheDataScreenAndTheEvrMaker)
{
    // Sixteen blocks (as the EVR data maker writes) read like 256; "0" and "1xx" are both
    // addresses without data.
    const QStringList lines =
        fileWithPages(QStringLiteral("Unit 7"), 16, [](int page, int address) -> QString {
            if (page != 2)
                return {};
            if (address == 0x10)
                return QStringLiteral("0");
            if (address == 0x11)
                return QStringLiteral("1xx");
            return QStringLiteral("1%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
        });
    const Result<CamcorderImage> image = CamcorderImage::parse(lines);
    ASSERT_TRUE(image) << qPrintable(image.error().text);
    EXPECT_EQ(image->title(), QStringLiteral("Unit 7"));
    EXPECT_EQ(image->at(2, 0xFF), 0xFF);
    EXPECT_EQ(image->at(2, 0x00), 0x00);
    EXPECT_EQ(image->at(2, 0x10), CamcorderImage::NoData);
    EXPECT_EQ(image->at(2, 0x11), CamcorderImage::NoData);
    EXPECT_FALSE(image->pageHasData(1));
    EXPECT_FALSE(image->pageHasData(3));
}

TEST(CamcorderImage, RefusesMalformedFilesNamingTheLine)
{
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
        const QString error = CamcorderImage::parse(c.lines).error().text;
        EXPECT_TRUE(error.contains(c.where)) << qPrintable(error);
    }

    // Blank lines after the last block are harmless.
    QStringList trailing = full;
    trailing << QString() << QString();
    EXPECT_TRUE(CamcorderImage::parse(trailing));
}

TEST(CamcorderImage, BytesAreDecodedAsTheFileIs)
{
    // The simulated camcorder parses the bytes it read, the data screen the file: a title in
    // the legacy code page must come out the same for both.
    TempHome home;
    const QByteArray bytes = QByteArray("\x83\x4a\x83\x81\x83\x89\r\n") + "@\r\n";
    home.write(QStringLiteral("image.dat"), bytes);
    const Result<CamcorderImage> fromBytes = CamcorderImage::fromBytes(bytes);
    const Result<CamcorderImage> fromFile = CamcorderImage::read(home.file("image.dat"));
    ASSERT_TRUE(fromBytes && fromFile);
    EXPECT_EQ(fromBytes->title(), QString::fromUtf8("カメラ"));
    EXPECT_EQ(fromFile->title(), fromBytes->title());
}

TEST(CamcorderImage, MissingFileIsAnErrorNamingIt)
{
    TempHome home;
    const QString error = CamcorderImage::read(home.file(QStringLiteral("none.dat"))).error().text;
    EXPECT_TRUE(error.contains(QStringLiteral("none.dat"))) << qPrintable(error);
}

// ---- The simulated camcorder and its image ----

constexpr std::int16_t kPort = 0x378;
const QString kImage = QStringLiteral("Simulator/KQZ.dat");

/// A home whose simulated camcorder is model KQZ, kept in Simulator/KQZ.dat; another() is a
/// second program's camcorder on the same home.
class SimulatorImageTest : public ::testing::Test {
protected:
    SimulatorImageTest()
    {
        selection.ModelName = QStringLiteral("KQZ");
        sim = another();
    }

    std::unique_ptr<SimulatedCamcorder> another()
    {
        auto unit = std::make_unique<SimulatedCamcorder>();
        unit->setImageFolder(home.file(QStringLiteral("Simulator")));
        unit->setSelection(&selection);
        return unit;
    }
    /// An image file on disk: the default camcorder with page 3 address 21 set to value.
    QByteArray writeImage(int value)
    {
        CamcorderImage image = SimulatedCamcorder::defaultImage();
        image.setTitle(QStringLiteral("KQZ"));
        image.set(3, 0x21, static_cast<std::int16_t>(value));
        home.write(kImage, image.bytes());
        return image.bytes();
    }
    /// Byte 3:21 of the image on disk as a new program opening the home finds it.
    int byteOnDisk()
    {
        std::unique_ptr<SimulatedCamcorder> reader = another();
        EXPECT_EQ(reader->Vorn_Open(kPort), 0) << qPrintable(reader->lastProblem());
        return reader->byteAt(3, 0x21);
    }
    QString shownImagePath() const { return QDir::toNativeSeparators(home.file(kImage)); }
    /// The default camcorder and one byte on page 20, a page it does not have.
    static QByteArray pageTwentyImage()
    {
        CamcorderImage image = SimulatedCamcorder::defaultImage();
        image.set(0x20, 0x00, 0x12);
        return image.bytes();
    }

    TempHome home;
    CurrentSelection selection;
    std::unique_ptr<SimulatedCamcorder> sim;
};

TEST_F(SimulatorImageTest, AnImageThatCannotBeUsedKeepsTheUnitAwayAndIsNeverOverwritten)
{
    QStringList tooLong = SimulatedCamcorder::defaultImage().lines();
    tooLong.insert(20, QStringLiteral("155"));
    struct Case {
        const char *name;
        std::function<void()> damage;
        QString reason;
        bool folder = false;
    };
    const std::vector<Case> cases = {
        {"malformed line", [this] { home.write(kImage, "KQZ\r\n1ZZ\r\n@\r\n"); },
         QStringLiteral("line 2")},
        {"257 addresses in a page",
         [&] { home.write(kImage, (tooLong.join(QStringLiteral("\r\n"))).toUtf8()); },
         QStringLiteral("line 258")},
        {"a folder in its place", [this] { home.mkdir(kImage); },
         QStringLiteral("is a folder"), true},
        // Another camcorder's memory: pages it does not have would be lost at the first save.
        {"data for page 20", [this] { home.write(kImage, pageTwentyImage()); },
         QStringLiteral("it holds data for page 20; the camcorder has the pages 00 to 1F")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home.file(QStringLiteral("Simulator"))).removeRecursively();
        c.damage();
        const QByteArray damaged = home.read(kImage);
        sim = another();

        // Neither a made-up camcorder nor a write that goes nowhere: the unit is not there,
        // and it says which file is wrong and where.
        EXPECT_EQ(sim->Vorn_Open(kPort), SimulatedCamcorder::ErrNotConnected);
        EXPECT_FALSE(sim->isOpen());
        const QString problem = sim->lastProblem();
        EXPECT_TRUE(problem.contains(shownImagePath() + QStringLiteral(" cannot be used: ")))
            << qPrintable(problem);
        EXPECT_TRUE(problem.contains(c.reason)) << qPrintable(problem);
        EXPECT_EQ(sim->SVorn_Write(3, 0x21, 0x99), SimulatedCamcorder::ErrNotConnected);
        sim->setByte(3, 0x21, 0x98); // even a change from outside is not saved over it
        sim->Vorn_Close();
        sim.reset();
        EXPECT_EQ(home.read(kImage), damaged);
        EXPECT_EQ(QFileInfo(home.file(kImage)).isDir(), c.folder);
    }

    // Repaired, the camcorder in the file is there at the next open.
    sim = another();
    EXPECT_NE(sim->Vorn_Open(kPort), 0);
    QDir(home.file(kImage)).removeRecursively();
    writeImage(0x5A);
    ASSERT_EQ(sim->Vorn_Open(kPort), 0);
    EXPECT_EQ(sim->byteAt(3, 0x21), 0x5A);
    EXPECT_TRUE(sim->lastProblem().isEmpty()) << qPrintable(sim->lastProblem());
}

TEST_F(SimulatorImageTest, AnImageOfAnotherCamcorderIsNotLoadedThroughTheControlApi)
{
    const QString path = home.file(QStringLiteral("other.dat"));
    home.write(QStringLiteral("other.dat"), pageTwentyImage());
    sim->setByte(3, 0x21, 0x44);

    const QString error = sim->loadImage(path).error().text;

    const QString expected = QDir::toNativeSeparators(path) + QStringLiteral(": it holds data "
                                                                             "for page 20");
    EXPECT_TRUE(error.startsWith(expected)) << qPrintable(error);
    EXPECT_EQ(sim->byteAt(3, 0x21), 0x44);
}

TEST_F(SimulatorImageTest, APipeInPlaceOfTheImageIsRefusedWithoutWaitingForAWriter)
{
    home.mkdir(QStringLiteral("Simulator"));
    const test::NamedPipe pipe(home.file(kImage));
    if (!pipe.made())
        GTEST_SKIP() << "no named pipes here";

    EXPECT_EQ(sim->Vorn_Open(kPort), SimulatedCamcorder::ErrNotConnected);
    EXPECT_TRUE(sim->lastProblem().contains(QStringLiteral("not a plain file")))
        << qPrintable(sim->lastProblem());
}

TEST_F(SimulatorImageTest, AnImageFarTooLargeIsRefusedUnread)
{
    home.mkdir(QStringLiteral("Simulator"));
    QFile file(home.file(kImage));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(3) << 30)); // sparse: takes no room on the disk
    file.close();

    EXPECT_EQ(sim->Vorn_Open(kPort), SimulatedCamcorder::ErrNotConnected);
    EXPECT_TRUE(sim->lastProblem().contains(QStringLiteral("larger than 4 MB")))
        << qPrintable(sim->lastProblem());
    sim.reset();
    EXPECT_EQ(QFileInfo(home.file(kImage)).size(), qint64(3) << 30); // never overwritten
    QFile::remove(home.file(kImage));
}

TEST_F(SimulatorImageTest, EveryWriteTakenIsOnDiskAtOnce)
{
    writeImage(0x00);
    ASSERT_EQ(sim->Vorn_Open(kPort), 0);
    ASSERT_EQ(sim->SVorn_Write(3, 0x21, 0xC3), 0);
    // No close: a second program, or a crash now, finds the byte written.
    EXPECT_EQ(byteOnDisk(), 0xC3);
    EXPECT_FALSE(sim->imageChanged());
}

TEST_F(SimulatorImageTest, AWriteThatCannotBeKeptIsNotTaken)
{
    using Write = std::function<VornResult(SimulatedCamcorder &)>;
    const std::vector<std::pair<const char *, Write>> routines = {
        {"SVorn_Write", [](SimulatedCamcorder &u) { return u.SVorn_Write(3, 0x21, 0xC3); }},
        {"SVorn_Write_Only",
         [](SimulatedCamcorder &u) { return u.SVorn_Write_Only(3, 0x21, 0xC3); }},
        {"SVorn_Set and SVorn_Store",
         [](SimulatedCamcorder &u) {
             EXPECT_EQ(u.SVorn_Set(3, 0x21, 0xC3), 0);
             return u.SVorn_Store();
         }},
        {"SVorn_Set_Data and SVorn_PWrite",
         [](SimulatedCamcorder &u) {
             for (int a = 0; a < SimulatedCamcorder::AddressCount; ++a) {
                 u.SVorn_Set_Data(3, static_cast<std::int16_t>(a),
                                  static_cast<std::int16_t>(a == 0x21 ? 0xC3 : -1));
             }
             return u.SVorn_PWrite(3);
         }},
    };
    const int before = SimulatedCamcorder::defaultImage().at(3, 0x21);
    for (const auto &[name, write] : routines) {
        SCOPED_TRACE(name);
        // A new camcorder whose image has nowhere to go: a file stands where its folder
        // belongs (as a read-only folder would, for any user).
        QFile::remove(home.file(kImage));
        QDir(home.file(QStringLiteral("Simulator"))).removeRecursively();
        home.write(QStringLiteral("Simulator"), "not a folder");
        sim = another();
        ASSERT_EQ(sim->Vorn_Open(kPort), 0);

        EXPECT_EQ(write(*sim), SimulatedCamcorder::ErrWrite);
        EXPECT_EQ(sim->byteAt(3, 0x21), before); // read back, the camcorder shows the old byte
        EXPECT_FALSE(sim->imageChanged());
        EXPECT_TRUE(sim->lastProblem().contains(
            QDir::toNativeSeparators(home.file(QStringLiteral("Simulator")))))
            << qPrintable(sim->lastProblem());

        // With the folder back the same write is taken, and kept.
        QFile::remove(home.file(QStringLiteral("Simulator")));
        EXPECT_EQ(write(*sim), 0);
        EXPECT_TRUE(sim->lastProblem().isEmpty()) << qPrintable(sim->lastProblem());
        EXPECT_EQ(byteOnDisk(), 0xC3);
    }
}

#ifdef Q_OS_LINUX
/// A disk that takes no more than a few bytes per file for this process, as a full disk
/// does, for any user (root included).
class FullDisk {
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = m_old;
        full.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(SimulatorImageTest, AFullDiskLeavesTheImageAsItWasAndTheWriteUntaken)
{
    const QByteArray image = writeImage(0x11);
    ASSERT_EQ(sim->Vorn_Open(kPort), 0);
    {
        const FullDisk full;
        EXPECT_EQ(sim->SVorn_Write(3, 0x21, 0xC3), SimulatedCamcorder::ErrWrite);
    }
    EXPECT_EQ(sim->byteAt(3, 0x21), 0x11);
    EXPECT_EQ(home.read(kImage), image);
    EXPECT_TRUE(sim->lastProblem().contains(shownImagePath())) << qPrintable(sim->lastProblem());

    EXPECT_EQ(sim->SVorn_Write(3, 0x21, 0xC3), 0);
    EXPECT_EQ(byteOnDisk(), 0xC3);
}
#endif

TEST_F(SimulatorImageTest, AnImageChangedByAnotherProgramIsNeverWrittenBack)
{
    writeImage(0x00);
    ASSERT_EQ(sim->Vorn_Open(kPort), 0);
    ASSERT_EQ(sim->SVorn_Write(4, 0x01, 0x4F), 0);

    // Another program writes the camcorder meanwhile.
    {
        std::unique_ptr<SimulatedCamcorder> other = another();
        ASSERT_EQ(other->Vorn_Open(kPort), 0);
        ASSERT_EQ(other->SVorn_Write(3, 0x21, 0xC3), 0);
        other->Vorn_Close();
    }

    // This one's next write would carry its older memory back over that write: refused, and
    // said so.
    EXPECT_EQ(sim->SVorn_Write(5, 0x02, 0x5F), SimulatedCamcorder::ErrWrite);
    EXPECT_EQ(sim->byteAt(5, 0x02), SimulatedCamcorder::defaultImage().at(5, 0x02));
    EXPECT_TRUE(sim->lastProblem().contains(QStringLiteral("changed by another program")))
        << qPrintable(sim->lastProblem());
    EXPECT_TRUE(sim->lastProblem().contains(shownImagePath())) << qPrintable(sim->lastProblem());

    // Ending the program does not undo the other write either.
    sim->setByte(6, 0x03, 0x6F);
    sim->Vorn_Close();
    EXPECT_EQ(byteOnDisk(), 0xC3);

    // Opened again, the camcorder is the one on disk, both writes in it, and writes go on.
    ASSERT_EQ(sim->Vorn_Open(kPort), 0);
    EXPECT_EQ(sim->byteAt(3, 0x21), 0xC3);
    EXPECT_EQ(sim->byteAt(4, 0x01), 0x4F);
    EXPECT_TRUE(sim->lastProblem().isEmpty()) << qPrintable(sim->lastProblem());
    EXPECT_EQ(sim->SVorn_Write(5, 0x02, 0x5F), 0);
    sim.reset();
    std::unique_ptr<SimulatedCamcorder> reader = another();
    ASSERT_EQ(reader->Vorn_Open(kPort), 0);
    EXPECT_EQ(reader->byteAt(3, 0x21), 0xC3);
    EXPECT_EQ(reader->byteAt(5, 0x02), 0x5F);
}

} // namespace
