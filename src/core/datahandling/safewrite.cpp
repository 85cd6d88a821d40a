#include "core/datahandling/safewrite.h"

#include "core/app/runhost.h"
#include "core/app/texttable.h"
#include "core/datahandling/safewritetexts.h"

namespace tavrel {

SafeWriteResult safeWrite(PageTransfer &transfer, RunHost &host, TransferScope scope,
                          const CellEntry &entry,
                          const SafeWriteOptions &options,
                          const std::function<bool(const BackupOutcome &)> &goOn)
{
    SafeWriteResult result;
    const std::optional<int> page = transfer.pageToWrite(scope, entry);
    // A one-page or one-byte entry that has nothing to write is refused by the WRITE alone.
    if (options.backup && (scope == TransferScope::AllPages || page)) {
        result.backup = WriteBackup::take(transfer.camcorder(), host, options.retention, page);
        if (result.backup->outcome == CommandOutcome::LinkFailed) {
            result.outcome = CommandOutcome::LinkFailed;
            result.linkFailure = result.backup->linkFailure;
            return result;
        }
        // A stop asked for during the backup stops the WRITE too, also when it came while
        // the last page was read: an Escape pressed then is seen here.
        host.letEventsThrough();
        if (result.backup->outcome == CommandOutcome::Stopped || host.stopRequested()) {
            result.outcome = CommandOutcome::Stopped;
            return result;
        }
        if (result.backup->outcome != CommandOutcome::Done && !(goOn && goOn(*result.backup)))
            return result;
    }
    transfer.setVerify(options.verify);
    result.outcome = transfer.writeCommand(scope, entry);
    result.linkFailure = transfer.linkFailure();
    result.written = true;
    return result;
}

QString backupFailedQuestion(int language, const BackupOutcome &backup)
{
    QString question = text(language, SafeWriteTexts, TxtBackupNotRead);
    if (!backup.reason.isEmpty())
        question += QLatin1Char('\n') + backup.reason;
    return question + QLatin1Char('\n') + text(language, SafeWriteTexts, TxtWriteWithoutBackup);
}

} // namespace tavrel
