// Feeds any bytes to the simulated camcorder's image: parsed from bytes and from a file,
// written and parsed again, and opened by the simulated camcorder as its memory. An image is
// taken whole or refused with a reason; a refused image is never written over.

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include "core/app/currentselection.h"
#include "core/unit/camcorderimage.h"
#include "core/unit/simulatedcamcorder.h"

#include <QDir>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

constexpr std::int16_t Port = 0x378;
/// A reason names the file and the line and quotes a short piece: never a whole line.
constexpr qsizetype ReasonLimit = 300;

bool sameBytes(const CamcorderImage &a, const CamcorderImage &b, int pageCount)
{
    for (int page = 0; page < pageCount; ++page) {
        for (int address = 0; address < CamcorderImage::AddressCount; ++address) {
            if (a.at(page, address) != b.at(page, address))
                return false;
        }
    }
    return true;
}

bool holdsDataFrom(const CamcorderImage &image, int firstPage)
{
    for (int page = firstPage; page < CamcorderImage::PageCount; ++page) {
        if (image.pageHasData(page))
            return true;
    }
    return false;
}

/// Written and parsed again: the same image, and written again the same bytes.
void writeAndParseAgain(const CamcorderImage &image)
{
    const QByteArray written = image.bytes();
    QByteArray fromLines = image.lines().join(QStringLiteral("\r\n")).toUtf8();
    fromLines += "\r\n";
    require(fromLines == written, "lines() and bytes() disagree");

    const Result<CamcorderImage> again = CamcorderImage::fromBytes(written);
    require(again.ok(), "a written image is refused");
    require(again->title() == image.title(), "the title changes on the way round");
    require(sameBytes(*again, image, CamcorderImage::PageCount),
            "the bytes change on the way round");
    require(again->bytes() == written, "writing again gives other bytes");
}

/// The simulated camcorder opening the input as its image: it takes what the parser takes,
/// unless the image holds pages the camcorder does not have; it never writes over a refused
/// image, nor over one it only read.
void openAsTheCamcorder(const QByteArray &input, const Result<CamcorderImage> &parsed)
{
    static const QString folder = fuzz::scratchPath(QStringLiteral("Simulator"));
    static const bool made = QDir().mkpath(folder);
    require(made, "the image folder cannot be made");
    CurrentSelection selection;
    selection.ModelName = QStringLiteral("KQZ");
    const QString path = folder + QStringLiteral("/KQZ.dat");
    fuzz::writeScratch(QStringLiteral("Simulator/KQZ.dat"),
                       reinterpret_cast<const std::uint8_t *>(input.constData()),
                       std::size_t(input.size()));
    {
        SimulatedCamcorder unit;
        unit.setImageFolder(folder);
        unit.setSelection(&selection);
        const bool usable = parsed && !holdsDataFrom(*parsed, SimulatedCamcorder::CamcorderPages);
        const VornResult opened = unit.Vorn_Open(Port);
        if (usable) {
            require(opened == 0, "the camcorder refuses an image the parser takes");
            require(sameBytes(unit.image(), *parsed, SimulatedCamcorder::CamcorderPages),
                    "the camcorder's memory is not the image");
        } else {
            require(opened == SimulatedCamcorder::ErrNotConnected,
                    "the camcorder takes an image it cannot hold");
            require(!unit.lastProblem().isEmpty(), "a refused image without a reason");
            require(unit.lastProblem().size() <= ReasonLimit + path.size() + 100,
                    "the reason quotes more than a short piece");
            require(unit.SVorn_Write(3, 0x21, 0x99) == SimulatedCamcorder::ErrNotConnected,
                    "a refused camcorder takes a write");
        }
        unit.Vorn_Close();
    }
    require(fuzz::readScratch(path) == input, "the image file was written over");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<CamcorderImage> parsed = CamcorderImage::fromBytes(input);
    const QString why = parsed.error().text;
    require(parsed.ok() == why.isEmpty(), "a refusal without a reason");
    require(why.size() <= ReasonLimit, "a reason quotes more than a short piece");
    if (parsed)
        writeAndParseAgain(*parsed);

    // From a file: the same verdict and the same bytes (only a title that is not UTF-8 may
    // be read otherwise).
    const QString path = fuzz::writeScratch(QStringLiteral("image.dat"), data, size);
    const Result<CamcorderImage> read = CamcorderImage::read(path);
    const QString fileWhy = read.error().text;
    require(read.ok() == parsed.ok(), "the file and its bytes are read otherwise");
    require(!read || sameBytes(*read, *parsed, CamcorderImage::PageCount),
            "the file and its bytes give other pages");
    require(read || fileWhy.contains(QDir::toNativeSeparators(path)),
            "a refused file is not named");
    require(fileWhy.size() <= ReasonLimit + path.size(),
            "a reason quotes more than a short piece");

    openAsTheCamcorder(input, parsed);
    return 0;
}
