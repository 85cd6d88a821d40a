/*
 * Reads camcorder pages into a PageStore separate from the screen's. A local PageTabs turns the
 * tab texts into page numbers and drives PageTransfer. readCamcorderImage turns that read into a
 * PageImage of WorkData. pageImageOfFile builds the same kind of image from a page data file, so
 * the two can be set side by side.
 */
#include "core/datahandling/pagecompare.h"

#include "core/app/textfile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/modelcfg/modelsession.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/unit/currentcamcorder.h"

#include <memory>

namespace tavrel {

CamcorderRead readModelPages(const CurrentCamcorder &camcorder, RunHost &host, PageStore &store)
{
    const ModelSession &model = camcorder.model();
    // A model that failed to load gives an empty page list.
    return readPages(camcorder, host, store, model.ok() ? model.tabPageTexts() : QStringList());
}

CamcorderRead readPages(const CurrentCamcorder &camcorder, RunHost &host, PageStore &store,
                        const QStringList &pageTexts)
{
    CamcorderRead result;
    // These tabs are local, so the read never writes the screen's grids.
    PageTabs tabs;
    tabs.setTabPages(pageTexts);
    for (int t = 0; t < tabs.TabCount(); ++t)
        result.pages << tabs.tabPageNumber(t);
    PageTransfer reader(camcorder, store, tabs, host);
    result.outcome = reader.readCommand(TransferScope::AllPages, {});
    result.linkFailure = reader.linkFailure();
    // For any outcome other than Done, the last report's failures are joined here, one per line.
    if (result.outcome != CommandOutcome::Done)
        result.reason = reader.lastReport().failures().join(QLatin1Char('\n'));
    return result;
}

CamcorderRead readCamcorderImage(const CurrentCamcorder &camcorder, RunHost &host,
                                 PageImage &image)
{
    auto store = std::make_unique<PageStore>();
    CamcorderRead result = readModelPages(camcorder, host, *store);
    // The image is assigned only on Done, so a failed read leaves the caller's image as it was.
    if (result.outcome == CommandOutcome::Done)
        image = PageImage::ofWorkData(*store);
    return result;
}

Result<PageImage> pageImageOfFile(const QString &path)
{
    const Result<QStringList> lines = readTextLines(path, kPageFileLimit);
    if (!lines)
        return lines.error();
    const Result<PageFileFormat::Content> parsed = PageFileFormat::parse(*lines);
    // A parse error gets the path put in front of its text and keeps its kind.
    if (!parsed)
        return Error{path + QStringLiteral(": ") + parsed.error().text, parsed.error().kind};
    PageImage image;
    const auto &blocks = parsed->blocks;
    for (std::size_t page = 0; page < blocks.size(); ++page) {
        // A block that is "@" alone sets nothing, so that page stays as a fresh image holds it.
        for (int address = 0; blocks[page].hasLines && address < 256; ++address)
            image.set(int(page), address, blocks[page].lines[std::size_t(address)].value);
    }
    return image;
}

} // namespace tavrel
