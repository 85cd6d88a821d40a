/*
 * Implements tavrelctl write: checks the arguments, opens the session, loads the given page data
 * file into the session's store and tabs, then writes all pages, the chosen page or one byte to
 * the camcorder through runWrite with its verify and backup guards. The file is loaded before the
 * page tab is set, and the byte written comes from the loaded file, not from the command line.
 */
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
#include "core/transfer/hextext.h"
#include "core/transfer/pagegrid.h"
#include "core/transfer/pagetabs.h"

#include <QFileInfo>

namespace tavrel::ctl {

int writeCommand(const CtlOptions &options)
{
    // Positional 0 is the command name, so exactly one more argument, the file, is expected.
    if (options.positional().size() != 2)
        return fail(ExitUsage, QStringLiteral("write takes one page data file"));
    if (options.isSet(options.address) && !options.isSet(options.page))
        return fail(ExitUsage, QStringLiteral("--address needs --page"));
    // Argument checks come before the session opens, so bad usage fails without touching the home
    // or the camcorder; only a given --address that is not two hex digits is refused.
    const auto address = HexText::parse(options.value(options.address).trimmed(), 2);
    if (options.isSet(options.address) && !address)
        return fail(ExitUsage, QStringLiteral("--address takes two hex digits"));

    CtlSession session;
    if (const int opened = session.open(options); opened != ExitOk)
        return opened;
    int tab = -1;
    // A negative tab after this means all pages; zero or more narrows the write to that page.
    if (!session.choosePage(options, tab))
        return ExitUsage;
    PageFileState state;
    // Made absolute so the path named in messages does not depend on the working directory.
    state.DataFilePath = QFileInfo(options.positional().at(1)).absoluteFilePath();
    if (const Result<void> loaded =
            Load_PageFile(session.store(), session.tabs(), state, session.host());
        !loaded) {
        const PageFileMessage m =
            PageFileMessage::problem(session.context().selection.Language, loaded.error());
        // A load failure is shown in the selection's language under the program title, and the
        // command ends with ExitFile before anything is sent.
        session.context().messages().message(m.text, programTitle(), m.icon);
        return ExitFile;
    }
    if (tab >= 0)
        session.tabs().setCurrentTab(tab);
    SafeWriteOptions guards;
    const Settings &settings = session.context().settings();
    // Verifying needs both the setting on and no --no-verify; the backup is left out only by
    // --no-backup.
    guards.verify = !options.isSet(options.noVerify) && settings.verifyWrites();
    guards.backup = !options.isSet(options.noBackup);
    guards.retention = settings.backupRetention();
    if (!address)
        return runWrite(session, tab < 0 ? TransferScope::AllPages : TransferScope::OnePage, {},
                        guards);

    // One byte: the file's byte at that address, as the data screen writes a byte typed.
    const StoreCell byte = session.tabs().grid(tab).cell(*address);
    // The loaded file must hold a byte at that address on the chosen page; any other cell refuses
    // the write with ExitFile before the camcorder is written.
    if (!byte.isByte()) {
        return fail(ExitFile, QStringLiteral("%1 holds no byte at page %2 address %3")
                                  .arg(state.DataFilePath, session.tabs().tabPage(tab),
                                       HexText::byte(*address)));
    }
    // The entry gives the page, the address as two hex digits and the byte's text, as the data
    // screen sends a byte typed into it.
    return runWrite(session, TransferScope::OneData,
                    {session.tabs().tabPage(tab), HexText::byte(*address), byte.text()}, guards);
}

} // namespace tavrel::ctl
