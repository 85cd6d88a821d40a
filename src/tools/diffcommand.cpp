/*
 * Compares two page data files, or one file with the image read from the camcorder, and prints one
 * line per differing cell on standard output. diffCommand loads every file before anything else,
 * so an unreadable file fails before a session or lock exists. Only the camcorder form opens a
 * CtlSession. The exit status tells a script whether the sources matched.
 */
#include "diffcommand.h"

#include "ctlexit.h"
#include "ctllink.h"
#include "ctloptions.h"
#include "ctlsession.h"

#include "core/datahandling/pagecompare.h"

#include <QFileInfo>

#include <cstdio>

namespace tavrel::ctl {

namespace {
int printDifferences(const std::vector<CellDifference> &differences)
{
    for (const CellDifference &d : differences)
        std::fprintf(stdout, "%s\n", differenceLine(d).toLatin1().constData());
    // The flush is checked so that output that could not be written becomes ExitFile instead of a
    // reported comparison.
    if (std::fflush(stdout) != 0)
        return fail(ExitFile, QStringLiteral("standard output cannot be written"));
    // No difference gives ExitOk; one printed line or more gives ExitNg.
    return differences.empty() ? ExitOk : ExitNg;
}

int withCamcorder(const CtlOptions &options, const PageImage &file)
{
    CtlSession session;
    if (const int opened = session.open(options); opened != ExitOk)
        return opened;
    PageImage camcorder;
    const CamcorderRead read =
        readCamcorderImage(session.context().camcorder(), session.host(), camcorder);
    // Each read outcome maps to its own exit status. A link failure is explained through
    // tellLinkFailure instead of fail().
    switch (read.outcome) {
    case CommandOutcome::Done:
        break;
    case CommandOutcome::LinkFailed:
        tellLinkFailure(session.context(), read.linkFailure);
        return ExitLink;
    case CommandOutcome::Stopped:
        return fail(ExitStopped, read.reason);
    case CommandOutcome::Failed:
        return fail(ExitTransfer,
                    QStringLiteral("the camcorder could not be read: ") + read.reason);
    }
    // Only the pages the model shows are on the camcorder to compare.
    return printDifferences(PageImage::differences(file, camcorder, read.pages));
}
} // namespace

int diffCommand(const CtlOptions &options)
{
    const QStringList args = options.positional();
    const bool camcorder = options.isSet(options.camcorder);
    // positional() holds "diff" at index 0, so two files make three arguments, and one file with
    // --camcorder makes two.
    if (args.size() != (camcorder ? 2 : 3))
        return fail(ExitUsage, QStringLiteral("diff takes two page data files, or one and "
                                              "--camcorder"));
    std::vector<PageImage> files;
    for (qsizetype i = 1; i < args.size(); ++i) {
        Result<PageImage> image = pageImageOfFile(QFileInfo(args.at(i)).absoluteFilePath());
        if (!image)
            return fail(ExitFile, image.error().text);
        files.push_back(std::move(*image));
    }
    // In the camcorder form, the single loaded file is compared with the camcorder's image.
    if (camcorder)
        return withCamcorder(options, files.front());
    return printDifferences(PageImage::differences(files.at(0), files.at(1)));
}

} // namespace tavrel::ctl
