/*
 * Shows the setting's RAM page line as an information message titled with the program title, and
 * skips it when ramPageAnnouncement gives an empty line.
 */
#include "gui/editors/rampageannouncement.h"

#include "core/app/messageservice.h"
#include "core/modelcfg/modelsetting.h"

namespace tavrel {

void announceRamPages(MessageService &messages, const ModelSetting &setting)
{
    if (const QString line = ramPageAnnouncement(setting); !line.isEmpty())
        messages.message(line, programTitle(), MsgIcon::Information);
}

} // namespace tavrel
