#pragma once

#include "core/app/backupretention.h"
#include "core/app/inisection.h"
#include "core/app/result.h"

#include <QString>

namespace tavrel {

/// The current selection as Tavrel.ini stores it.
struct StoredSelection {
    QString model;       ///< [ModelName] Model
    QString system;      ///< [NT/PAL] NP
    QString destination; ///< [Destination] Dest
    QString port;        ///< [PortAddress] Port
};

/// Tavrel.ini of the home, read and written key by key with the profile file rules of
/// IniFile / IniWrite: every read sees the file as it is now, a write keeps every other line.
/// A missing file or key reads as "".
class Settings {
public:
    explicit Settings(QString iniPath);

    QString iniPath() const { return m_iniPath; }

    /// Whether the file can be read as settings: a missing file can (every key reads as
    /// ""); a folder, a file larger than the text file limit or one that cannot be read
    /// cannot, and the error names the file and says why, where every key would read as ""
    /// and look like a setting never made.
    Result<void> check() const;

    /// The four selection keys, read in one go so they come from one state of the file.
    StoredSelection selection() const;
    /// [PortAddress] Port alone.
    QString port() const;
    /// Model selection's store, in this order: [ModelName] Model, [PortAddress] Port,
    /// [NT/PAL] NP, [Destination] Dest. Every key is tried; the error names the first that
    /// could not be written.
    Result<void> saveSelection(const StoredSelection &selection) const;
    /// The data screen's store of model, system and destination; the port is kept.
    Result<void> saveModel(const QString &model, const QString &system,
                           const QString &destination) const;

    /// [Printer] paper: "LT", "LGL" or "A4"; empty or any other value is "LT".
    QString paper() const;
    Result<void> savePaper(const QString &paper) const;

    /// [Database] Password, the password of the record databases: "7139" when the key is
    /// missing or empty. A secret: never logged, shown or put into a message.
    QString databasePassword() const;

    /// [Write] Verify: whether a WRITE reads back every page it sent and compares it. On
    /// unless the key is "0".
    bool verifyWrites() const;

    /// [Backup] KeepDays and KeepCount: how long the backups taken before a WRITE stay. A
    /// key that is missing or not a whole number (KeepDays from 0, KeepCount from 1: the
    /// backup just taken always stays) reads as its default, 30 days and 20 backups.
    BackupRetention backupRetention() const;

    /// [Text] CodePage: the code page of legacy text files that are not UTF-8 (the old tool
    /// ran on Japanese Windows). "CP932" when the key is missing, empty or names no code page.
    QString legacyCodePage() const;

    /// The keys of [Interface] (the interface unit and its faults) as they are now.
    IniSection interfaceSection() const;

private:
    Result<void> write(const QString &section, const QString &key, const QString &value) const;

    QString m_iniPath;
};

} // namespace tavrel
