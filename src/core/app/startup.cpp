/*
 * Runs the start-up order: the model folder check, then the loading banner, then the Language.dat
 * version check, and maps what it finds to a StartupResult. StartupText holds the fixed English
 * messages the front end shows for each result.
 */
#include "core/app/startup.h"

#include "core/app/languagefile.h"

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

StartupResult Main(const QString &modelRoot, const QString &languageFilePath,
                   StartupHost &host)
{
    // This is checked before the banner, so a missing folder ends start-up without showing it.
    if (!QDir(modelRoot).exists())
        return StartupResult::NoModelFolder;

    host.showLoadingBanner();
    host.closeLoadingBanner();

    // Each step the check reports gets its own result; only Ready goes on to the menu.
    switch (KAModelCopy::runStartupCheck(languageFilePath).step) {
    case KAModelCopy::StartupStep::NeedsConversion:
        return StartupResult::NeedsConversion;
    case KAModelCopy::StartupStep::Unreadable:
        return StartupResult::VersionUnreadable;
    case KAModelCopy::StartupStep::Ready:
        break;
    }
    return StartupResult::ShowMenu;
}

} // namespace tavrel
