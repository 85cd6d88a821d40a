#pragma once

#include "core/app/messageservice.h"
#include "core/app/result.h"

#include <QString>

namespace tavrel {

/// The message a front end shows when a page data file failed: the text and its icon (the
/// title is "Tavrel"). The screens and tavrelctl both word a failure with it.
struct PageFileMessage {
    QString text;
    MsgIcon icon = MsgIcon::Critical;

    /// Why a page data file cannot be read or used: "The file does not exist." only when it
    /// is not there; a folder or a file without read permission the line saying so; a file
    /// far too large or one that is not exactly a page data file "The file cannot be used."
    /// and the reason; a file refused for another reason (data for a page the model has no
    /// tab for) "The file cannot be used." alone.
    static PageFileMessage problem(int language, const Error &problem);
    /// "The file cannot be preserved." and the reason a page data file was not written.
    static PageFileMessage notSaved(int language, const Error &why);
};

} // namespace tavrel
