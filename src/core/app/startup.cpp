#include "core/app/startup.h"

#include "core/app/appcontext.h"
#include "core/app/languagefile.h"
#include "core/app/messageservice.h"

#include <QDir>

namespace tavrel {

namespace StartupText {

QString noModelFolder()
{
    return QStringLiteral(
        "There is no Model data. You MUST install models first. The program will end. ");
}

QString updateQuestion()
{
    return QStringLiteral("Your Configuration Files Need to be Updated Before Running This "
                          "Version of Tavrel.\n\nDo you like to update files now?");
}

QString updateManually()
{
    return QStringLiteral("You can update the files manually by executing the program "
                          "ConvertFiles.exe at any time later.");
}

QString versionUnreadable()
{
    return QStringLiteral("Unable to check program version. A required file might be missing.");
}

} // namespace StartupText

StartupResult Main(AppContext &ctx, StartupHost &host)
{
    MessageService &messages = ctx.messages();
    ctx.ModelConfirmed = 0;

    if (!QDir(ctx.modelRoot()).exists()) {
        messages.message(StartupText::noModelFolder(), programTitle(), MsgIcon::Critical);
        return StartupResult::EndProgram;
    }

    host.showLoadingBanner();
    host.closeLoadingBanner();

    const KAModelCopy::StartupCheck check = KAModelCopy::runStartupCheck(ctx.languageFilePath());
    switch (check.step) {
    case KAModelCopy::StartupStep::NeedsConversion: {
        const MsgResult answer =
            messages.message(StartupText::updateQuestion(), QStringLiteral("Files Not Updated"),
                             MsgIcon::Critical, MsgButtons::YesNo);
        if (answer != MsgResult::Yes) {
            messages.message(StartupText::updateManually(),
                             QStringLiteral("Update Files Manually"), MsgIcon::Information);
            return StartupResult::EndProgram;
        }
        if (!host.runSettingConversion())
            return StartupResult::EndProgram;
        break;
    }
    case KAModelCopy::StartupStep::Unreadable:
        messages.message(StartupText::versionUnreadable(),
                         QStringLiteral("Missing or corrupted file"), MsgIcon::Critical);
        return StartupResult::EndProgram;
    case KAModelCopy::StartupStep::Ready:
        break;
    }
    return StartupResult::ShowMenu;
}

} // namespace tavrel
