#include "core/datahandling/writebackup.h"

#include "core/app/clock.h"
#include "core/app/currentselection.h"
#include "core/app/runhost.h"
#include "core/app/textfile.h"
#include "core/datahandling/pagecompare.h"
#include "core/datahandling/pagefileformat.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pagestore.h"
#include "core/unit/currentcamcorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace tavrel {

namespace {
const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
constexpr int MostInOneSecond = 99;

/// A backup in the folder: its name, the time in it and its number within that second.
struct WriteBackupFile {
    QString name;
    QString time;
    int number;
};

/// Matches the backups of one model and destination; captures the time and the number of
/// a second backup within the same second.
QRegularExpression backupPattern(const QString &model, const QString &destination)
{
    return QRegularExpression(
        QStringLiteral("^%1-%2-(\\d{8}-\\d{6})(?:-(\\d+))?\\.dat$")
            .arg(QRegularExpression::escape(model), QRegularExpression::escape(destination)),
        QRegularExpression::CaseInsensitiveOption);
}

/// The backups of model and destination in folder, oldest first.
std::vector<WriteBackupFile> backupFiles(const QString &folder, const QString &model,
                                         const QString &destination)
{
    const QRegularExpression pattern = backupPattern(model, destination);
    std::vector<WriteBackupFile> found;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const int number = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        found.push_back({name, m.captured(1), number});
    }
    std::sort(found.begin(), found.end(), [](const WriteBackupFile &a, const WriteBackupFile &b) {
        return a.time != b.time ? a.time < b.time : a.number < b.number;
    });
    return found;
}
} // namespace

QString WriteBackup::folder(const CurrentSelection &selection)
{
    return selection.DestinationFolder + QStringLiteral("/Backup");
}

QString WriteBackup::fileName(const QString &model, const QString &destination,
                              const QDateTime &time)
{
    return QStringLiteral("%1-%2-%3.dat").arg(model, destination, time.toString(kTimeFormat));
}

QStringList WriteBackup::backups(const QString &folder, const QString &model,
                                 const QString &destination)
{
    QStringList ordered;
    for (const WriteBackupFile &f : backupFiles(folder, model, destination))
        ordered << f.name;
    return ordered;
}

QStringList WriteBackup::prune(const QString &folder, const QString &model,
                               const QString &destination, const BackupRetention &retention,
                               const QDateTime &now)
{
    const std::vector<WriteBackupFile> all = backupFiles(folder, model, destination);
    // The time format sorts as the time does, so a text comparison finds the old ones.
    const QString oldFrom = now.addDays(-retention.days).toString(kTimeFormat);
    // A backup of this second is the one just taken, also when a clock set back left newer
    // names in the folder: it always stays.
    const QString thisSecond = now.toString(kTimeFormat);
    QStringList removed;
    for (std::size_t i = 0; i + std::size_t(retention.count) < all.size(); ++i) {
        if (all[i].time > oldFrom || all[i].time >= thisSecond)
            break; // oldest first: the rest are younger still
        if (QFile::remove(folder + QLatin1Char('/') + all[i].name))
            removed << all[i].name;
    }
    return removed;
}

BackupOutcome WriteBackup::take(const CurrentCamcorder &camcorder, RunHost &host,
                               const BackupRetention &retention, std::optional<int> page)
{
    BackupOutcome result;
    // A store of its own: the grids hold what is about to be written.
    auto store = std::make_unique<PageStore>();
    const CamcorderRead read = page ? readPages(camcorder, host, *store, {HexText::page(*page)})
                                    : readModelPages(camcorder, host, *store);
    result.outcome = read.outcome;
    result.reason = read.reason;
    result.linkFailure = read.linkFailure;
    if (result.outcome != CommandOutcome::Done)
        return result;

    const CurrentSelection &sel = camcorder.selection();
    const QString dir = folder(sel);
    if (!QDir().mkpath(dir)) {
        result.outcome = CommandOutcome::Failed;
        result.reason = QStringLiteral("The folder %1 cannot be made.")
                            .arg(QDir::toNativeSeparators(dir));
        return result;
    }
    const QDateTime now = host.clock().now();
    const QString name = fileName(sel.ModelName, sel.Destination, now);
    QString path = dir + QLatin1Char('/') + name;
    for (int n = 2; QFileInfo::exists(path) && n <= MostInOneSecond; ++n) {
        path = dir + QLatin1Char('/') + QFileInfo(name).completeBaseName()
               + QStringLiteral("-%1.dat").arg(n);
    }
    PageFileFormat::PageSet pages;
    for (const int p : read.pages)
        pages.set(std::size_t(p));
    const QStringList lines = PageFileFormat::format(QFileInfo(path).completeBaseName(), *store,
                                                     PageStore::Pages, pages);
    if (const Result<void> written = writeTextLines(path, lines); !written) {
        result.outcome = CommandOutcome::Failed;
        result.reason = written.error().text;
        return result;
    }
    prune(dir, sel.ModelName, sel.Destination, retention, now);
    result.path = path;
    return result;
}

} // namespace tavrel
