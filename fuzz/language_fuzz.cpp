// Feeds any bytes, as Language.dat, to its readers and writers: the items and the version
// check read any file, the language stored with the version item read reads back as it was,
// and the start-up update leaves a file the next start takes as it is.

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include "core/app/currentselection.h"
#include "core/app/languagefile.h"
#include "core/app/programversion.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tavrel;
using tavrel::fuzz::require;

namespace {

/// The path of a scratch copy of the input.
QString copyOf(const QString &name, const std::uint8_t *data, std::size_t size)
{
    return fuzz::writeScratch(name, data, size);
}

/// The item the menu reads as the language: 1, 2, or 0 when it names neither.
int languageOf(const QString &firstItem)
{
    if (firstItem.endsWith(QLatin1Char('1')))
        return 1;
    return firstItem.endsWith(QLatin1Char('2')) ? 2 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = copyOf(QStringLiteral("Language.dat"), data, size);
    const auto items = readLanguageItems(path);
    require(bool(items), "a small readable file has no items");
    require(size > 0 || (items->first.isEmpty() && items->second.isEmpty()),
            "an empty file has items");

    const int version = KAModelCopy::checkVersion(path);
    require(version == KAModelCopy::kOutdated || (version >= 3 && version <= 32767),
            "a readable file gets a version outside its range");

    // The menu's load, then the model selection's store of the language it read: the same
    // language and version item read back, and storing again writes the same bytes.
    CurrentSelection selection;
    selection.Language = 2;
    require(loadLanguageFile(selection, path), "a readable file does not load");
    const int language = languageOf(items->first);
    require(selection.Language == (language == 0 ? 2 : language),
            "the language is not the first item's last digit");
    require(selection.VersionText == items->second, "the version item is not the second item");

    const QString stored = fuzz::scratchPath(QStringLiteral("Stored.dat"));
    CurrentSelection storing = selection;
    require(storeLanguage(storing, storing.Language, stored).ok(),
            "the language cannot be stored with the version item read");
    {
        const auto again = readLanguageItems(stored);
        require(bool(again), "the stored file cannot be read");
        const QString expected =
            selection.VersionText.isEmpty() ? programVersionLine() : selection.VersionText;
        require(again->second == expected, "the version item does not read back as it was");
        require(languageOf(again->first) == storing.Language,
                "the language does not read back as it was");
        const QByteArray written = fuzz::readScratch(stored);
        CurrentSelection reloaded;
        require(loadLanguageFile(reloaded, stored), "the stored file does not load");
        require(storeLanguage(reloaded, reloaded.Language, stored).ok(),
                "the stored file cannot be stored again");
        require(fuzz::readScratch(stored) == written, "storing again gives other bytes");
    }

    // The start-up check: an update leaves a file the next start takes as it is.
    const QString startup = copyOf(QStringLiteral("Startup.dat"), data, size);
    const KAModelCopy::StartupCheck first = KAModelCopy::runStartupCheck(startup);
    require(first.step != KAModelCopy::StartupStep::Unreadable, "a readable file is unreadable");
    require(first.version == version, "the start-up check reads another version");
    require((first.step == KAModelCopy::StartupStep::NeedsConversion)
                == (version == KAModelCopy::kOutdated),
            "an outdated file is not offered for conversion, or a current one is");
    if (first.updated) {
        const KAModelCopy::StartupCheck next = KAModelCopy::runStartupCheck(startup);
        require(next.step == KAModelCopy::StartupStep::Ready, "an updated file is not ready");
        const auto updated = readLanguageItems(startup);
        require(bool(updated) && updated->first == QLatin1String("Font=2")
                    && updated->second == programVersionLine(),
                "the update does not write this program's items");
    } else if (first.step == KAModelCopy::StartupStep::Ready || !first.updateError.isEmpty()) {
        require(first.updateError.isEmpty(), "a scratch file cannot be updated");
    }
    if (first.step == KAModelCopy::StartupStep::NeedsConversion)
        require(fuzz::readScratch(startup) == QByteArray(reinterpret_cast<const char *>(data),
                                                         qsizetype(size)),
                "a file waiting for conversion is changed");
    return 0;
}
