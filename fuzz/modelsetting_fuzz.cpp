// Feeds any bytes, as a model setting file, to the model session: a file it refuses says why
// in a short sentence; a file it takes is written again, read back to the same setting, and
// written once more to the same bytes.

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include "core/app/textfile.h"
#include "core/modelcfg/modelsession.h"
#include "core/modelcfg/modelsetting.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

/// A reason names the file and quotes at most a short piece of it.
constexpr qsizetype kReasonLimit = 300;

bool sameSetting(const ModelSetting &a, const ModelSetting &b)
{
    return a.version == b.version && a.ModelName == b.ModelName && a.ramPages == b.ramPages
           && a.evrPages == b.evrPages && a.writeEnable == b.writeEnable
           && a.subPage == b.subPage && a.prohibition == b.prohibition;
}

/// What a taken file must be: pages the data screen can show, bytes the transfers can send.
void requireUsable(const ModelSession &session)
{
    const ModelSetting &s = session.setting();
    require(s.pageCount() <= ModelSetting::MaxPages, "more pages than tabs are taken");
    for (const int page : s.pageNumbers())
        require(page >= 0 && page <= ModelSetting::HighestPage, "a page that is none is taken");
    require(session.writeEnableProblems().isEmpty(), "a write-enable entry that is no byte is taken");
    require(session.writeEnableBytes().size() == s.writeEnable.size(),
            "a write-enable entry is left out of the bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::writeScratch(QStringLiteral("M-J.cfg"), data, size);
    ModelSession session;
    const Result<void> loaded = session.load(path);
    require(session.fileRead(), "a small readable file is not read");
    require(loaded.ok() == session.ok(), "the load's result and the session disagree");
    if (!loaded.ok()) {
        require(!loaded.error().text.isEmpty(), "a refused file without a reason");
        require(loaded.error().text.size() <= kReasonLimit, "a reason quotes more than a piece");
        for (const QString &problem : session.writeEnableProblems())
            require(problem.size() <= kReasonLimit, "a problem quotes more than a piece");
        return 0;
    }
    requireUsable(session);

    // The parse of the text read is the session's.
    const auto text = readTextFile(path);
    require(bool(text), "the file the session read cannot be read");
    require(sameSetting(ModelSetting::parse(*text), session.setting()),
            "the session holds another setting than the file's text");

    // Written, read again: the same setting; written again: the same bytes.
    const QString copy = fuzz::scratchPath(QStringLiteral("Copy-J.cfg"));
    require(writeModelSetting(copy, session.setting()).ok(),
            "a taken setting cannot be written");
    ModelSession again;
    require(again.load(copy).ok(), "a written setting is refused when read again");
    require(again.versioned(), "a written setting has no version line");
    require(sameSetting(again.setting(), session.setting()),
            "a written setting reads back as another");
    const QByteArray written = fuzz::readScratch(copy);
    require(writeModelSetting(copy, again.setting()).ok(),
            "a setting read back cannot be written");
    require(fuzz::readScratch(copy) == written, "writing again gives other bytes");
    return 0;
}
