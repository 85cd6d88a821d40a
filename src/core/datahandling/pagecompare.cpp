#include "core/datahandling/pagecompare.h"

#include "core/app/appcontext.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/modelcfg/modelsession.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

#include <memory>

namespace tavrel {

CamcorderRead readModelPages(AppContext &context, RunHost &host, PageStore &store)
{
    CamcorderRead result;
    PageTabs tabs;
    const ModelSession &model = currentModel(context);
    tabs.setTabPages(model.ok() ? model.tabPageTexts() : QStringList());
    for (int t = 0; t < tabs.TabCount(); ++t)
        result.pages << tabs.tabPageNumber(t);
    PageTransfer reader(context, store, tabs, host);
    result.outcome = reader.readCommand(TransferScope::AllPages, {});
    if (result.outcome != CommandOutcome::Done)
        result.reason = reader.lastReport().failures().join(QLatin1Char('\n'));
    return result;
}

CamcorderRead readCamcorderImage(AppContext &context, RunHost &host, PageImage &image)
{
    auto store = std::make_unique<PageStore>();
    CamcorderRead result = readModelPages(context, host, *store);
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
    if (!parsed)
        return Error{path + QStringLiteral(": ") + parsed.error().text};
    PageImage image;
    const auto &blocks = parsed->blocks;
    for (std::size_t page = 0; page < blocks.size(); ++page) {
        for (int address = 0; blocks[page].hasLines && address < 256; ++address)
            image.set(int(page), address, blocks[page].lines[std::size_t(address)].value);
    }
    return image;
}

} // namespace tavrel
