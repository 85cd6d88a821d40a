#pragma once

#include <QString>

namespace tavrel {

/// What start-up needs from the screens: the loading banner.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    /// Shows the "Tavrel Loading Now!!" banner and paints it before returning.
    virtual void showLoadingBanner() = 0;
    virtual void closeLoadingBanner() = 0;
};

/// What the start routine found; the front end tells or asks what it says.
enum class StartupResult {
    ShowMenu,          ///< the installation is usable: show the main menu
    NoModelFolder,     ///< tell StartupText::noModelFolder(); the program ends
    NeedsConversion,   ///< ask StartupText::updateQuestion(): Yes opens the conversion
                       ///< screen, No tells StartupText::updateManually() and ends
    VersionUnreadable, ///< tell StartupText::versionUnreadable(); the program ends
};

/// The start routine: the model folder check (modelRoot, the home's Model/), the loading
/// banner, and the version check of Language.dat at languageFilePath, which updates an older
/// file or finds one that needs the setting files converted.
StartupResult Main(const QString &modelRoot, const QString &languageFilePath,
                   StartupHost &host);

/// The texts start-up shows.
namespace StartupText {
QString noModelFolder();
QString updateQuestion();
QString updateManually();
QString versionUnreadable();
} // namespace StartupText

} // namespace tavrel
