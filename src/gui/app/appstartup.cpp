#include "gui/app/appstartup.h"

#include "core/app/appcontext.h"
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
    if (Main(m_ctx, *this) == StartupResult::EndProgram)
        return nullptr;
    auto menu = std::make_unique<FrmMenu>(m_ctx, m_hooks);
    menu->setLanguageOverride(languageOverride);
    if (!menu->load())
        return nullptr;
    menu->show();
    return menu;
}

void AppStartup::showLoadingBanner()
{
    m_banner = std::make_unique<LoadingBanner>();
    m_banner->showNow();
    m_bannerShown = true;
}

void AppStartup::closeLoadingBanner()
{
    m_banner.reset();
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
