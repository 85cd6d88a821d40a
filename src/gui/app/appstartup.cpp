/*
 * Runs start-up on screen: the core Main routine gets this object as host for the loading banner,
 * what it found is told or asked about, and only then is the main menu built, loaded and shown.
 * The caller owns the returned menu; nullptr means the program ends.
 */
#include "gui/app/appstartup.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "gui/app/frmmenu.h"
#include "gui/app/loadingbanner.h"
#include "gui/app/screenhooks.h"

namespace tavrel {

AppStartup::AppStartup(AppContext &ctx, const ScreenHooks &hooks) : m_ctx(ctx), m_hooks(hooks)
{
}

AppStartup::~AppStartup() = default;

std::unique_ptr<FrmMenu> AppStartup::run(int languageOverride)
{
    m_ctx.ModelConfirmed = 0;
    if (!goesOn(Main(m_ctx.modelRoot(), m_ctx.languageFilePath(), *this)))
        return nullptr;
    auto menu = std::make_unique<FrmMenu>(m_ctx, m_hooks);
    menu->setLanguageOverride(languageOverride);
    // A failed load destroys the menu here and ends the program.
    if (!menu->load())
        return nullptr;
    menu->show();
    return menu;
}

void AppStartup::showLoadingBanner()
{
    // Assigning a new banner destroys any earlier one; m_bannerShown stays true after the banner
    // is closed.
    m_banner = std::make_unique<LoadingBanner>();
    m_banner->showNow();
    m_bannerShown = true;
}

void AppStartup::closeLoadingBanner()
{
    m_banner.reset();
}

bool AppStartup::goesOn(StartupResult found)
{
    MessageService &messages = m_ctx.messages();
    switch (found) {
    case StartupResult::ShowMenu:
        return true;
    case StartupResult::NoModelFolder:
        messages.message(StartupText::noModelFolder(), programTitle(), MsgIcon::Critical);
        return false;
    case StartupResult::NeedsConversion:
        // No ends the program after pointing to a manual update; Yes runs the conversion screen,
        // whose result decides.
        if (messages.message(StartupText::updateQuestion(), QStringLiteral("Files Not Updated"),
                             MsgIcon::Critical, MsgButtons::YesNo)
            != MsgResult::Yes) {
            messages.message(StartupText::updateManually(),
                             QStringLiteral("Update Files Manually"), MsgIcon::Information);
            return false;
        }
        return runSettingConversion();
    case StartupResult::VersionUnreadable:
        messages.message(StartupText::versionUnreadable(),
                         QStringLiteral("Missing or corrupted file"), MsgIcon::Critical);
        return false;
    }
    // Only a value outside the listed cases reaches here, and it ends start-up.
    return false;
}

bool AppStartup::runSettingConversion()
{
    // Without the conversion screen there is nothing to convert with: go on as after a
    // closed conversion screen.
    if (!m_hooks.runSettingConversion)
        return true;
    return m_hooks.runSettingConversion(nullptr);
}

} // namespace tavrel
