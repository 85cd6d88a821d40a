#pragma once

#include "core/app/startup.h"

#include <memory>

namespace tavrel {

class AppContext;
class FrmMenu;
class LoadingBanner;
struct ScreenHooks;

/// Starts the program on screen: the start routine with the loading banner and the
/// conversion screen, then the main menu with its load.
class AppStartup final : public StartupHost {
public:
    AppStartup(AppContext &ctx, const ScreenHooks &hooks);
    ~AppStartup() override;
    AppStartup(const AppStartup &) = delete;
    AppStartup &operator=(const AppStartup &) = delete;

    /// Runs start-up and the menu load; returns the shown main menu, or nullptr when the
    /// program ends (the technician has been told why). languageOverride 1 or 2 replaces the
    /// language of Language.dat for this run.
    std::unique_ptr<FrmMenu> run(int languageOverride = 0);

    /// Whether the banner was shown during run(), for tests.
    bool bannerWasShown() const { return m_bannerShown; }

    void showLoadingBanner() override;
    void closeLoadingBanner() override;

private:
    /// Tells or asks what start-up found; true when the program goes on to the menu.
    bool goesOn(StartupResult found);
    /// Shows the setting file conversion screen modally; false when it ended the program.
    bool runSettingConversion();

    AppContext &m_ctx;
    const ScreenHooks &m_hooks;
    std::unique_ptr<LoadingBanner> m_banner;
    bool m_bannerShown = false;
};

} // namespace tavrel
