#pragma once

#include "core/app/messageservice.h"
#include "core/app/result.h"

#include <QString>

namespace tavrel {

class ModelSession;
struct CurrentSelection;

/// The acceptance gate the main menu runs before it opens the data screen: the model
/// setting file of the selection must exist, be readable, begin with a version line (files
/// of the older format do not) and list pages the screen can show. The file is read into
/// model, the session the data screen then uses. A refused file gives the words for the
/// technician: FileMissing for no selection (a question for a model) or a missing file
/// (message 22), FileUnreadable for a folder, an unreadable or an oversized file (a line
/// saying so), Refused for a file of the older format or one whose pages cannot be shown.
Result<void> passSettingFileGate(const CurrentSelection &selection, ModelSession &model);

/// How a front end shows a refusal of the gate: its text, with the title "File Compatibility
/// Error" and the error icon for a file refused as it is, "Tavrel" and the warning icon for a
/// file that is not there or cannot be read.
struct SettingFileRefusal {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::Exclamation;

    static SettingFileRefusal of(const Error &refused);
};

} // namespace tavrel
