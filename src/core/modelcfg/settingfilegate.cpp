#include "core/modelcfg/settingfilegate.h"

#include "core/app/currentselection.h"
#include "core/app/msglookup.h"
#include "core/modelcfg/modelsession.h"

namespace tavrel {

Result<void> passSettingFileGate(const CurrentSelection &sel, ModelSession &model)
{
    if (sel.SettingFilePath.isEmpty()) {
        return Error{QStringLiteral("The ") + sel.ModelName
                         + QStringLiteral(" model data is not found.  Please set the model "
                                          "with modelSelection."),
                     ErrorKind::FileMissing};
    }
    // Opening the data screen from the menu is where a changed file is taken: the session
    // reads it again.
    model.load(sel.SettingFilePath);
    switch (model.state()) {
    case ModelSession::State::Missing:
        return Error{sel.ModelName + QLatin1Char('-') + sel.Destination
                         + MsgGeneral(sel.Language, 22),
                     ErrorKind::FileMissing};
    case ModelSession::State::Unreadable:
        // Only a file that is not there is reported as missing; a folder in its place, a file
        // without read permission or one far too large says what it is.
        return Error{model.fileProblem(), ErrorKind::FileUnreadable};
    case ModelSession::State::NotLoaded:
    case ModelSession::State::Ok:
    case ModelSession::State::Unusable:
        break;
    }
    if (!model.versioned()) {
        return Error{QStringLiteral("The Configuration file for this model is incompatible "
                                    "with this version of Tavrel.\nYou must update the "
                                    "file before you can use it."),
                     ErrorKind::Refused};
    }
    if (!model.ok())
        return Error{model.error(), ErrorKind::Refused};
    return {};
}

SettingFileRefusal SettingFileRefusal::of(const Error &refused)
{
    if (refused.is(ErrorKind::Refused))
        return {refused.text, QStringLiteral("File Compatibility Error"), MsgIcon::Critical};
    return {refused.text, programTitle(), MsgIcon::Exclamation};
}

} // namespace tavrel
