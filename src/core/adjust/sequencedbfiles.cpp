#include "core/adjust/sequencedbfiles.h"

#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequenceselection.h"
#include "core/app/messageservice.h"
#include "core/app/plainfilename.h"
#include "core/app/texttable.h"
#include "core/recorddb/dberror.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tavrel {

namespace {

/// The sequence table of db: preferred if it is one, else fallback; empty when neither.
QString findSequenceTable(const RecordDatabase &db, const QString &preferred,
                          const QString &fallback)
{
    for (const QString &name : {preferred, fallback}) {
        if (name.isEmpty())
            continue;
        const Result<DbTableDef> def = db.tableDef(name);
        if (def && sequencedb::isSequenceTable(*def))
            return def->name;
    }
    return {};
}

} // namespace

QString sequenceDbFolder(const QString &modelRoot)
{
    QString folder = modelRoot;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("AutoAdj/");
}

SequenceDbFiles::SequenceDbFiles(MessageService &messages, int language,
                                 const RecordDatabaseOpener &databases, QString folder)
    : m_messages(messages), m_language(language), m_databases(databases),
      m_folder(std::move(folder))
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

void SequenceDbFiles::showFileExists() const
{
    m_messages.message(text(m_language, 3107, 0), text(m_language, 3108, 0),
                       MsgIcon::Exclamation);
}

Result<void> SequenceDbFiles::Create_SequenceDb(SequenceSelection &selection,
                                                const QString &name)
{
    // A typed name never leaves the folder: "../x" or "C:x" is not a database name.
    if (!isPlainFileName(name))
        return Error{plainFileNameError(name)};
    const QString base = m_folder + name;
    const QString made = base + QStringLiteral(".mdb");
    const QString file = base + sequencedb::extension();
    if (QFileInfo::exists(file)) {
        showFileExists();
        return dbError(dberr::FileExists, file);
    }
    QDir().mkpath(m_folder);

    const bool madeBefore = QFileInfo::exists(made);
    Result<RecordDatabase> created = m_databases.create(made);
    if (!created) {
        showFileExists();
        if (!madeBefore)
            QFile::remove(made);
        return created.error();
    }
    created->close();
    if (Result<void> renamed = RecordDatabase::renameFile(made, file); !renamed) {
        showFileExists();
        QFile::remove(made);
        return renamed.error();
    }

    Result<void> status;
    {
        Result<RecordDatabase> db = m_databases.open(file);
        status = db ? db->createTable(sequencedb::tableDef(sequencedb::mainTable()))
                    : Result<void>(db.error());
    }
    if (!status) {
        // The file is ours and useless without its table.
        QFile::remove(file);
        m_messages.message(QStringLiteral("The database %1 could not be made: %2")
                               .arg(QDir::toNativeSeparators(file), status.error().text),
                           programTitle(), MsgIcon::Exclamation);
        return status;
    }
    selection.DbPath = file;
    selection.SequenceTable = sequencedb::mainTable();
    selection.DbDisplayName = name;
    return {};
}

Result<void> SequenceDbFiles::refuse(SequenceSelection &selection, const QString &path,
                                     const QString &why) const
{
    selection.closeDatabase();
    const QString text = QStringLiteral("%1 is no adjustment sequence database: %2")
                             .arg(QDir::toNativeSeparators(path), why);
    m_messages.message(text, programTitle(), MsgIcon::Exclamation);
    return Error{text};
}

Result<void> SequenceDbFiles::Prepare_SequenceDb(SequenceSelection &selection,
                                                 const QString &path)
{
    const QString title = QFileInfo(path).completeBaseName();
    if (!QFileInfo(path).isFile())
        return refuse(selection, path, QStringLiteral("the file cannot be found."));

    // Looked at before anything is changed: another kind of file is left as it was.
    {
        Result<RecordDatabase> db = m_databases.open(path);
        if (!db)
            return refuse(selection, path, db.error().text);
        if (findSequenceTable(*db, sequencedb::mainTable(), title).isEmpty()) {
            return refuse(selection, path,
                          QStringLiteral("it has no sequence table %1 or %2.")
                              .arg(sequencedb::mainTable(), title));
        }
    }

    QFile file(path);
    if (!(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    // A database that cannot be compacted is used as it is.
    m_databases.compact(path);

    Result<RecordDatabase> db = m_databases.open(path);
    if (!db)
        return refuse(selection, path, db.error().text);
    // A file that cannot be given the password is still used, as it is.
    m_databases.protect(*db);
    const QString table = findSequenceTable(*db, sequencedb::mainTable(), title);
    if (table.compare(sequencedb::mainTable(), Qt::CaseInsensitive) != 0) {
        if (Result<void> renamed = db->renameTable(table, sequencedb::mainTable()); !renamed)
            return refuse(selection, path, renamed.error().text);
    }
    selection.DbPath = path;
    selection.SequenceTable = sequencedb::mainTable();
    selection.DbDisplayName = title;
    selection.StartPage = 1;
    return {};
}

Result<void> SequenceDbFiles::openDefault(SequenceSelection &selection,
                                          const QString &modelName)
{
    selection.closeDatabase();
    if (!isPlainFileName(modelName))
        return Error{QStringLiteral("No model is chosen.")};
    const QString file = m_folder + modelName + sequencedb::extension();
    if (!QFileInfo(file).isFile())
        return dbError(dberr::DatabaseFileNotFound, file);
    Result<RecordDatabase> db = m_databases.open(file);
    if (!db)
        return db.error();
    const QString table = findSequenceTable(*db, modelName, sequencedb::mainTable());
    if (table.isEmpty())
        return dbError(dberr::TableNotFound, modelName);
    selection.DbPath = file;
    selection.SequenceTable = table;
    selection.DbDisplayName = modelName;
    selection.StartPage = 1;
    return {};
}

} // namespace tavrel
