// Feeds any bytes, as a file on disk, to the readers of the page data file layout: the data
// screen's load and the EVR data maker's load and save. A refusal is told in a short message
// and changes nothing; what is accepted is written again, read back to the same pages, and
// written once more to the same bytes.

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include "core/app/nullrunhost.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilemessage.h"
#include "core/datahandling/pagefilestate.h"
#include "core/editors/evrfile.h"
#include "core/editors/evrtabs.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"

#include <memory>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

/// A message names the file and the line and quotes a short piece: never a whole line.
constexpr qsizetype MessageLimit = 300;

/// The program around the readers; made once, the stores emptied for every input.
struct Program {
    NullRunHost view;
    PageStore store;
    PageStore again;
};

Program &program()
{
    static const auto made = std::make_unique<Program>();
    return *made;
}

/// What the screens tell of a refusal says something, and it is short.
void requireShortMessage(const Error &refusal)
{
    const QString text = PageFileMessage::problem(2, refusal).text;
    require(!text.isEmpty(), "a refusal without a message");
    require(text.size() <= MessageLimit, "a message quotes more than a short piece");
}

/// Layer 0 of WorkData and ReadData and the present flags of pages first..last are equal.
bool samePages(const PageStore &a, const PageStore &b, int first, int last)
{
    for (int page = first; page <= last; ++page) {
        for (int address = 0; address < PageStore::Addresses; ++address) {
            if (a.WorkData.cell(0, address, page) != b.WorkData.cell(0, address, page)
                || a.ReadData.cell(0, address, page) != b.ReadData.cell(0, address, page)
                || a.isPresent(address, page) != b.isPresent(address, page)) {
                return false;
            }
        }
    }
    return true;
}

void store(const PageFileFormat::Content &content, PageStore &into)
{
    into.clear();
    for (std::size_t page = 0; page < content.blocks.size(); ++page)
        PageFileFormat::storeBlock(content.blocks[page], int(page), into);
}

/// The reader shared by every loader, and the data screen's writer.
void readAndWriteAgain(Program &p, const QString &path)
{
    const Result<PageFileFormat::Content> read = readPageFile(path);
    if (!read) {
        require(!read.error().text.isEmpty(), "a refusal without a reason");
        requireShortMessage(read.error());
        return;
    }
    const int pageCount = int(read->blocks.size());
    require(pageCount >= 1 && pageCount <= PageStore::Pages, "a page count out of range");
    require(!read->title.contains(QLatin1Char('\r')) && !read->title.contains(QLatin1Char('\n')),
            "a title with a line break");

    store(*read, p.store);
    const QStringList written = PageFileFormat::format(read->title, p.store, pageCount);
    const QString copy = fuzz::scratchPath(QStringLiteral("copy.dat"));
    require(writeTextLines(copy, written).ok(),
            "a page data file cannot be written");

    const Result<PageFileFormat::Content> back = readPageFile(copy);
    require(back.ok(), "a file written from an accepted one is refused");
    require(back->title == read->title, "the title changes on the way round");
    require(int(back->blocks.size()) == pageCount, "the page count changes on the way round");
    store(*back, p.again);
    require(samePages(p.store, p.again, 0, PageStore::Pages - 1),
            "the pages change on the way round");
    require(PageFileFormat::format(back->title, p.again, pageCount) == written,
            "writing again gives other lines");
    const QByteArray bytes = fuzz::readScratch(copy);
    require(writeTextLines(copy, written).ok(),
            "a page data file cannot be written");
    require(fuzz::readScratch(copy) == bytes, "writing again gives other bytes");
}

/// The data screen's load: a refusal changes nothing (unless the file holds data past the
/// last tab, which resets the screen); a load shows every tab's page from the store.
void loadOnTheDataScreen(Program &p, const QString &path)
{
    PageTabs tabs;
    tabs.setTabPages({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("A"),
                      QStringLiteral("17")});
    PageFileState state{QStringLiteral("before"), path};
    p.store.clear();
    p.store.storeRead(1, 0, StoreCell::byte(0x42));
    tabs.grid(0).setCell(1, StoreCell::byte(0x42));

    const Result<void> loaded = Load_PageFile(p.store, tabs, state, p.view);
    if (!loaded) {
        requireShortMessage(loaded.error());
        const bool reset = state.DataFileTitle.isEmpty();
        require(reset || state.DataFileTitle == QLatin1String("before"),
                "a refused file changed the title");
        require(reset == (p.store.WorkData.text(0, 1, 0) != QLatin1String("42")),
                "a refused file changed the store, or the store without the title");
        return;
    }
    for (int tab = 0; tab < tabs.TabCount(); ++tab) {
        const int page = tabs.tabPageNumber(tab);
        for (int address = 0; address < PageStore::Addresses; ++address) {
            require(tabs.grid(tab).cell(address) == p.store.WorkData.cell(0, address, page),
                    "a grid shows other bytes than the store");
        }
    }
}

/// The EVR data maker: a load of pages 0..F, its save, and the saved file loaded again.
void loadInTheEvrMaker(Program &p, const QString &path)
{
    EvrTabs tabs;
    PageFileState state{QStringLiteral("before"), {}};
    p.store.clear();
    p.store.storeRead(1, 0, StoreCell::byte(0x42));

    const Result<void> loaded = EvrFile::load(p.store, tabs, state, path, p.view);
    if (!loaded) {
        requireShortMessage(loaded.error());
        require(state.DataFileTitle == QLatin1String("before")
                    && p.store.WorkData.text(0, 1, 0) == QLatin1String("42"),
                "a refused preset file changed something");
        return;
    }
    const QString preset = fuzz::scratchPath(QStringLiteral("preset.pri"));
    require(EvrFile::save(p.store, tabs, preset, p.view).ok(),
            "a preset file cannot be saved");
    const QByteArray saved = fuzz::readScratch(preset);

    EvrTabs tabsAgain;
    require(EvrFile::load(p.again, tabsAgain, state, preset, p.view).ok(),
            "a saved preset file is refused");
    require(state.DataFileTitle == QLatin1String("preset.pri"), "a preset file's title");
    require(samePages(p.store, p.again, 0, EvrTabs::Tabs - 1),
            "the preset pages change on the way round");
    require(EvrFile::save(p.again, tabsAgain, preset, p.view).ok()
                && fuzz::readScratch(preset) == saved,
            "saving a preset file again gives other bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Program &p = program();
    const QString path = fuzz::writeScratch(QStringLiteral("input.dat"), data, size);
    readAndWriteAgain(p, path);
    loadOnTheDataScreen(p, path);
    loadInTheEvrMaker(p, path);
    return 0;
}
