/*
 * Opens an interface unit and shows any error text in a critical box before handing back the
 * result.
 */
#include "gui/app/unitopenfailure.h"

#include "core/app/messageservice.h"
#include "core/unit/unitopening.h"

namespace tavrel {

Result<void> openUnitOrSayWhy(MessageService &messages, InterfaceUnit &unit,
                              const QString &port, int language)
{
    Result<void> opened = openUnitAt(unit, port, language);
    const QString text = opened.error().text;
    // An empty error text shows no box.
    if (!text.isEmpty())
        messages.message(text, programTitle(), MsgIcon::Critical, MsgButtons::Ok);
    return opened;
}

} // namespace tavrel
