/*
 * Reads all pages, one page or one byte from the camcorder through a CtlSession, and writes them
 * to a page data file or to standard output. A whole read that fails or is stopped still writes
 * what was read, but to FILE.partial, so it never replaces the file that was asked for. A failed
 * read's status outlives a successful write, and a failed write's status replaces the read's.
 */
#include "readcommand.h"

#include "ctlexit.h"
#include "ctloptions.h"
#include "ctlsession.h"
#include "transferrun.h"
#include "usedfiles.h"

#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefileformat.h"
#include "core/datahandling/pagefilemessage.h"
#include "core/datahandling/pagefilestate.h"
#include "core/transfer/hextext.h"

#include <QFileInfo>


namespace tavrel::ctl {

namespace {
int writeOutput(CtlSession &session, const QString &output, const QString &title)
{
    // An empty -o or "-" means standard output: the formatted lines joined with CR LF, including
    // after the last line, in UTF-8.
    if (output.isEmpty() || output == QLatin1String("-")) {
        const QStringList lines = PageFileFormat::format(title, session.store(),
                                                         PageStore::Pages);
        return writeStandardOutput(
            (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    PageFileState state;
    state.DataFileTitle = title;
    state.DataFilePath = QFileInfo(output).absoluteFilePath();
    // A save failure is shown through the message service in the selection's language, with the
    // program's title, and gives ExitFile.
    if (const Result<void> saved = Save_PageFile(session.store(), state, session.host()); !saved) {
        const PageFileMessage m =
            PageFileMessage::notSaved(session.context().selection.Language, saved.error());
        session.context().messages().message(m.text, programTitle(), m.icon);
        return ExitFile;
    }
    return ExitOk;
}

int readByte(CtlSession &session, const CtlOptions &options, int tab)
{
    // The address must be exactly two hex digits after trimming.
    const auto a = HexText::parse(options.value(options.address).trimmed(), 2);
    if (!a)
        return fail(ExitUsage, QStringLiteral("--address takes two hex digits"));
    const int status =
        runTransfer(session, false, TransferScope::OneData,
                    {session.tabs().tabPage(tab), HexText::byte(*a), QString()},
                    options.isSet(options.retry));
    // The byte's text is taken from the store on every path, but it is printed only when the
    // transfer returned ExitOk.
    const QString text =
        session.store().WorkData.text(0, *a, session.tabs().tabPageNumber(tab));
    if (status == ExitOk)
        return writeStandardOutput(text.toLatin1() + '\n');
    return status;
}
} // namespace

int readCommand(const CtlOptions &options)
{
    // Positional 0 is "read"; any further argument is refused, because output goes through -o.
    if (options.positional().size() != 1)
        return fail(ExitUsage, QStringLiteral("read takes no file; use -o FILE"));
    if (options.isSet(options.address) && !options.isSet(options.page))
        return fail(ExitUsage, QStringLiteral("--address needs read and --page"));

    CtlSession session;
    if (const int opened = session.open(options); opened != ExitOk)
        return opened;
    int tab = -1;
    if (!session.choosePage(options, tab))
        return ExitUsage;
    if (options.isSet(options.address))
        return readByte(session, options, tab);
    const QString asked = options.value(options.output);
    // Both the asked path and its .partial twin are checked before reading, since the result
    // decides which one gets written.
    for (const QString &out : {asked, asked + QStringLiteral(".partial")}) {
        if (const int refused = refuseUsedOutput(out, session.usedFiles()); refused != ExitOk)
            return refused;
    }

    int status = runTransfer(session, false,
                             tab < 0 ? TransferScope::AllPages : TransferScope::OnePage, {},
                             options.isSet(options.retry));
    // Failures other than a failed or stopped transfer, such as ExitLink, return before anything
    // is written.
    if (status != ExitOk && status != ExitTransfer && status != ExitStopped)
        return status;
    const bool toStdout = asked.isEmpty() || asked == QLatin1String("-");
    // The title is --title if given, else the model name for standard output, else the file's
    // complete base name. For example, cam.old.txt gives "cam.old".
    const QString fileTitle = options.isSet(options.title) ? options.value(options.title)
                              : toStdout ? session.context().selection.ModelName
                                         : QFileInfo(asked).completeBaseName();
    // A failed or stopped read must never take the place of a good backup.
    const bool partial = status != ExitOk && !toStdout;
    // Standard output has no partial form: a failed read to standard output is written there
    // unchanged.
    const QString out = partial ? asked + QStringLiteral(".partial") : asked;
    const int written = writeOutput(session, out, fileTitle);
    if (partial) {
        // Said once the file is there: a full disk can keep it from being written too.
        fail(status, written == ExitOk
                         ? QStringLiteral("what was read is in %1; %2 was not written")
                               .arg(out, asked)
                         : QStringLiteral("what was read is lost: %1 cannot be written; %2 was "
                                          "not written")
                               .arg(out, asked));
    }
    // A failed write replaces the status. For example, a read that gave ExitOk but whose write
    // failed returns ExitFile.
    if (written != ExitOk)
        status = written;
    return status;
}

} // namespace tavrel::ctl
