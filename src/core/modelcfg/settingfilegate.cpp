#include "core/modelcfg/settingfilegate.h"

#include "core/app/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/modelcfg/modelsession.h"

namespace tavrel {

namespace {
const QString compatibilityTitle = QStringLiteral("File Compatibility Error");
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
    // Opening the data screen from the menu is where a changed file is taken: the session
    // reads it again.
    ModelSession &model = context.modelSession;
    model.load(sel.SettingFilePath);
    switch (model.state()) {
    case ModelSession::State::Missing:
    case ModelSession::State::Unreadable:
        // Only a file that is not there is reported as missing; a folder in its place, a file
        // without read permission or one far too large says what it is.
        messages.message(model.state() == ModelSession::State::Missing
                             ? sel.ModelName + QLatin1Char('-') + sel.Destination
                                   + MsgGeneral(sel.Language, 22)
                             : model.fileProblem(),
                         programTitle(), MsgIcon::Exclamation);
        return false;
    case ModelSession::State::NotLoaded:
    case ModelSession::State::Ok:
    case ModelSession::State::Unusable:
        break;
    }
    if (!model.versioned()) {
        messages.message(QStringLiteral("The Configuration file for this model is incompatible "
                                        "with this version of Tavrel.\nYou must update the "
                                        "file before you can use it."),
                         compatibilityTitle, MsgIcon::Critical);
        return false;
    }
    if (!model.ok()) {
        messages.message(model.error(), compatibilityTitle, MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace tavrel
