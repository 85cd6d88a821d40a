/*
 * Reads and writes single keys of one ini file whose path is the only state a Settings holds. Each
 * reader asks IniRead or IniFile afresh, so it sees the file as it is at that call, and it falls
 * back to a default when the key is missing or out of range. Each store goes through write(),
 * which turns a failed IniWrite into an Error naming the section, key and file. The multi-key
 * stores chain those results through keepFirst, so every key is still tried and the first failure
 * is the one returned.
 */
#include "core/app/settings.h"

#include "core/app/inifile.h"
#include "core/app/textfile.h"

#include <QDir>
#include <QStringDecoder>
#include <QFileInfo>

namespace tavrel {

namespace {

const QString kModelSection = QStringLiteral("ModelName");
const QString kModelKey = QStringLiteral("Model");
const QString kSystemSection = QStringLiteral("NT/PAL");
const QString kSystemKey = QStringLiteral("NP");
const QString kDestinationSection = QStringLiteral("Destination");
const QString kDestinationKey = QStringLiteral("Dest");
const QString kPortSection = QStringLiteral("PortAddress");
const QString kPortKey = QStringLiteral("Port");
const QString kPrinterSection = QStringLiteral("Printer");
const QString kPaperKey = QStringLiteral("paper");
const QString kDatabaseSection = QStringLiteral("Database");
const QString kPasswordKey = QStringLiteral("Password");
const QString kInterfaceSection = QStringLiteral("Interface");
const QString kWriteSection = QStringLiteral("Write");
const QString kVerifyKey = QStringLiteral("Verify");
const QString kBackupSection = QStringLiteral("Backup");
const QString kKeepDaysKey = QStringLiteral("KeepDays");
const QString kKeepCountKey = QStringLiteral("KeepCount");

// The password the existing databases were made with.
const QString kDefaultDatabasePassword = QStringLiteral("7139");

/// The whole number of a key, when it is one of at least lowest; otherwise fallback.
int wholeNumber(const QString &section, const QString &key, const QString &iniPath, int lowest,
                int fallback)
{
    // Trimmed first, so " 5 " reads as 5; with lowest 1 a "0" or an "abc" both give fallback.
    bool ok = false;
    const int value = IniRead(section, key, iniPath).trimmed().toInt(&ok);
    return ok && value >= lowest ? value : fallback;
}

/// The first failure of a series of writes.
void keepFirst(Result<void> &first, Result<void> next)
{
    // Only a still-successful first is replaced: after writes that fail, then succeed, then fail,
    // the first failure's text stays. The write itself already ran before this call, so a failure
    // never skips later keys.
    if (first.ok() && !next.ok())
        first = std::move(next);
}

} // namespace

Settings::Settings(QString iniPath) : m_iniPath(std::move(iniPath)) {}

Result<void> Settings::check() const
{
    // A plain missing file passes, since every key then reads as "". A dangling link does not
    // count as missing and goes on to readFileBytes, which names it.
    if (!QFileInfo::exists(m_iniPath) && !QFileInfo(m_iniPath).isSymLink())
        return {};
    const Result<QByteArray> read = readFileBytes(m_iniPath, kTextFileLimit);
    if (read)
        return {};
    Error error = read.error();
    // The prefix goes before the reader's text, which already names the file and the reason.
    error.text = QStringLiteral("The settings cannot be read: ") + error.text;
    return error;
}

StoredSelection Settings::selection() const
{
    // One IniFile read serves all four keys, so a write between separate reads cannot mix two
    // states of the file.
    const IniFile ini(m_iniPath);
    return {ini.value(kModelSection, kModelKey), ini.value(kSystemSection, kSystemKey),
            ini.value(kDestinationSection, kDestinationKey), ini.value(kPortSection, kPortKey)};
}

QString Settings::port() const
{
    return IniRead(kPortSection, kPortKey, m_iniPath);
}

Result<void> Settings::saveSelection(const StoredSelection &selection) const
{
    // The port is stored second, between model and system.
    Result<void> status = write(kModelSection, kModelKey, selection.model);
    keepFirst(status, write(kPortSection, kPortKey, selection.port));
    keepFirst(status, write(kSystemSection, kSystemKey, selection.system));
    keepFirst(status, write(kDestinationSection, kDestinationKey, selection.destination));
    return status;
}

Result<void> Settings::saveModel(const QString &model, const QString &system,
                                 const QString &destination) const
{
    Result<void> status = write(kModelSection, kModelKey, model);
    keepFirst(status, write(kSystemSection, kSystemKey, system));
    keepFirst(status, write(kDestinationSection, kDestinationKey, destination));
    return status;
}

QString Settings::paper() const
{
    const QString paper = IniRead(kPrinterSection, kPaperKey, m_iniPath);
    // The comparison is exact and case-sensitive, so "a4" or " A4" reads as "LT".
    if (paper == QLatin1String("LGL") || paper == QLatin1String("A4"))
        return paper;
    return QStringLiteral("LT");
}

Result<void> Settings::savePaper(const QString &paper) const
{
    return write(kPrinterSection, kPaperKey, paper);
}

QString Settings::databasePassword() const
{
    const QString configured = IniRead(kDatabaseSection, kPasswordKey, m_iniPath);
    // Only an empty value falls back; a value of spaces is returned as it stands.
    return configured.isEmpty() ? kDefaultDatabasePassword : configured;
}

bool Settings::verifyWrites() const
{
    // Trimmed, so " 0 " turns verification off, while "false" or "off" leave it on.
    return IniRead(kWriteSection, kVerifyKey, m_iniPath).trimmed() != QLatin1String("0");
}

BackupRetention Settings::backupRetention() const
{
    BackupRetention retention;
    // KeepDays accepts 0, but KeepCount needs at least 1, so "0" there gives the default.
    retention.days = wholeNumber(kBackupSection, kKeepDaysKey, m_iniPath, 0,
                                 BackupRetention::DefaultDays);
    retention.count = wholeNumber(kBackupSection, kKeepCountKey, m_iniPath, 1,
                                  BackupRetention::DefaultCount);
    return retention;
}

QString Settings::legacyCodePage() const
{
    const QString name = IniRead(QStringLiteral("Text"), QStringLiteral("CodePage"), m_iniPath)
                             .trimmed();
    // A name no decoder knows would read every legacy file as Latin-1: the default stays.
    if (name.isEmpty() || !QStringDecoder(name.toLatin1().constData()).isValid())
        return QStringLiteral("CP932");
    return name;
}

IniSection Settings::interfaceSection() const
{
    // A copy of the section as it is now; later writes to the file do not change it.
    return IniFile(m_iniPath).section(kInterfaceSection);
}

Result<void> Settings::write(const QString &section, const QString &key,
                             const QString &value) const
{
    // Every store of this class funnels through here, so each error has the same form.
    if (IniWrite(section, key, m_iniPath, value))
        return {};
    // The value is left out: the text may reach a message box or a log.
    return Error{QStringLiteral("[%1] %2 could not be stored in %3.")
                     .arg(section, key, QDir::toNativeSeparators(m_iniPath))};
}

} // namespace tavrel
