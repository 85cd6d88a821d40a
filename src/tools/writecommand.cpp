#include "writecommand.h"

#include "ctlexit.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "transferrun.h"

#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefilemessage.h"
#include "core/datahandling/pagefilestate.h"
#include "core/context/appcontext.h"
#include "core/app/settings.h"

#include <QFileInfo>

namespace tavrel::ctl {

int writeCommand(const CtlOptions &options)
{
    if (options.positional().size() != 2)
        return fail(ExitUsage, QStringLiteral("write takes one page data file"));
    if (options.isSet(options.address))
        return fail(ExitUsage, QStringLiteral("--address needs read and --page"));

    CtlSession session;
    if (const int opened = session.open(options); opened != ExitOk)
        return opened;
    int tab = -1;
    if (!session.choosePage(options, tab))
        return ExitUsage;
    PageFileState state;
    state.DataFilePath = QFileInfo(options.positional().at(1)).absoluteFilePath();
    if (const Result<void> loaded =
            Load_PageFile(session.store(), session.tabs(), state, session.host());
        !loaded) {
        const PageFileMessage m =
            PageFileMessage::problem(session.context().selection.Language, loaded.error());
        session.context().messages().message(m.text, programTitle(), m.icon);
        return ExitFile;
    }
    if (tab >= 0)
        session.tabs().setCurrentTab(tab);
    SafeWriteOptions guards;
    guards.verify = !options.isSet(options.noVerify)
                    && session.context().settings().verifyWrites();
    guards.backup = !options.isSet(options.noBackup);
    return runWrite(session, tab < 0 ? TransferScope::AllPages : TransferScope::OnePage,
                    guards);
}

} // namespace tavrel::ctl
