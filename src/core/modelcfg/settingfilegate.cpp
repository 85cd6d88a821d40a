#include "core/modelcfg/settingfilegate.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/textfile.h"
#include "core/modelcfg/modelsetting.h"

#include <QRegularExpression>

namespace tavrel {

namespace {
const QString compatibilityTitle = QStringLiteral("File Compatibility Error");

/// The first field of the file: text up to the first comma or the end of the first line.
QString firstField(const QString &text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[,\r\n]")));
    return end < 0 ? text : text.left(end);
}
} // namespace

bool passSettingFileGate(AppContext &context)
{
    const CurrentSelection &sel = context.selection;
    MessageService &messages = context.messages();
    if (sel.SettingFilePath.isEmpty()) {
        messages.message(QStringLiteral("The ") + sel.ModelName
                             + QStringLiteral(" model data is not found.  Please set the model "
                                              "with modelSelection."),
                         programTitle(), MsgIcon::Exclamation);
        return false;
    }
    TextFileError unread;
    const auto text = readTextFile(sel.SettingFilePath, kTextFileLimit, &unread);
    if (!text) {
        // Only a file that is not there is reported as missing; a folder in its place, a file
        // without read permission or one far too large says what it is.
        const bool missing = unread.kind == TextFileError::Kind::Missing;
        messages.message(missing ? sel.ModelName + QLatin1Char('-') + sel.Destination
                                       + MsgGeneral(sel.Language, 22)
                                 : unread.reason,
                         programTitle(), MsgIcon::Exclamation);
        return false;
    }
    if (firstField(*text).left(7).toLower() != QLatin1String("version")) {
        messages.message(QStringLiteral("The Configuration file for this model is incompatible "
                                        "with this version of Tavrel.\nYou must update the "
                                        "file before you can use it."),
                         compatibilityTitle, MsgIcon::Critical);
        return false;
    }
    const QString problem = ModelSetting::parse(*text).problem();
    if (!problem.isEmpty()) {
        messages.message(problem, compatibilityTitle, MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace tavrel
