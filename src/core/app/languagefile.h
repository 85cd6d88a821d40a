#pragma once

#include "core/app/currentselection.h"
#include "core/app/result.h"

#include <QString>

namespace tavrel {

// Language.dat of the home (AppContext::languageFilePath()): line 1 "Font=1" (Japanese) or
// "Font=2" (English), line 2 the data version ("Version=3.1").

/// The first two items of Language.dat as the menu reads them.
struct LanguageItems {
    QString first;  ///< normally "Font=1" or "Font=2"
    QString second; ///< normally the version line; empty when the file has no second item
};

/// Reads the first two items: an item ends at a comma or a line end, blanks around it are
/// dropped and a quoted item keeps its commas. Fails when the file cannot be read.
Result<LanguageItems> readLanguageItems(const QString &path);

/// Menu load: item 1 sets Language when its last character is "1" or "2" (otherwise Language
/// keeps its value); item 2 becomes VersionText. Returns false, changing nothing, when the
/// file cannot be read.
bool loadLanguageFile(CurrentSelection &selection, const QString &path);

/// Rewrites Language.dat as "Font=1" (language 1) or "Font=2" (any other) and versionLine,
/// in quotes where it holds a comma or a line end or has blanks around it, so it reads back
/// as the same item. A version line no item can hold (it needs quotes and holds one) is
/// refused; a refused or failed write leaves the old file.
Result<void> writeLanguageFile(const QString &path, int language, const QString &versionLine);

/// Model selection's store of the chosen language: writes it with VersionText unchanged and
/// sets Language. An empty VersionText is written as this program's version line, so storing
/// the language never wipes the data version out.
Result<void> storeLanguage(CurrentSelection &selection, int language, const QString &path);

/// The start-up version check and update of Language.dat.
namespace KAModelCopy {

/// checkVersion: the file could not be opened or read.
inline constexpr int kUnreadable = -2;
/// checkVersion: no version line, or the last one rounds to 2 or less.
inline constexpr int kOutdated = -1;

/// The version of the last line starting with "version" (any case): the text from its ninth
/// character on, read as a number (leading numeric part, none = 0) and rounded half to even.
/// kUnreadable, kOutdated, or the rounded version (3 or more).
int checkVersion(const QString &path);

/// Rewrites the whole file as "Font=2" and this program's version line.
Result<void> updateVersion(const QString &path);

/// What start-up does next after the check.
enum class StartupStep {
    Ready,           ///< go on to the main menu (the file was updated when older)
    NeedsConversion, ///< ask whether the setting files are to be converted
    Unreadable,      ///< the file is missing or unreadable: the program ends
};

struct StartupCheck {
    StartupStep step = StartupStep::Unreadable;
    int version = kUnreadable;  ///< what checkVersion returned
    bool updated = false;       ///< the update ran and succeeded
    QString updateError;        ///< the update ran and failed (start-up goes on regardless)
};

/// checkVersion, then updateVersion when the stored version is below this program's.
StartupCheck runStartupCheck(const QString &path);

} // namespace KAModelCopy

} // namespace tavrel
