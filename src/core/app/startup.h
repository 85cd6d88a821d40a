#pragma once

#include <QString>

namespace tavrel {

class AppContext;

/// What start-up needs from the screens: the loading banner and the conversion screen.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    /// Shows the "Tavrel Loading Now!!" banner and paints it before returning.
    virtual void showLoadingBanner() = 0;
    virtual void closeLoadingBanner() = 0;
    /// Shows the setting file conversion screen modally; false when it ended the program.
    virtual bool runSettingConversion() = 0;
};

enum class StartupResult {
    ShowMenu,   ///< the installation is usable: show the main menu
    EndProgram, ///< the technician has been told why; the program ends
};

/// The start routine: the model folder check, the loading banner, and the version check of
/// Language.dat with its three outcomes (conversion question, missing file, update).
StartupResult Main(AppContext &ctx, StartupHost &host);

/// The texts start-up shows.
namespace StartupText {
QString noModelFolder();
QString updateQuestion();
QString updateManually();
QString versionUnreadable();
} // namespace StartupText

} // namespace tavrel
