// Opens arbitrary bytes as a record database file, without a password and through the
// program's opener (the home's database password): a damaged file must be refused with a
// reason, and a file that opens must give every table and every row of it without a crash.

#include "core/app/settings.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using tavrel::RecordDatabase;
using tavrel::Result;
using tavrel::fuzz::require;

// A table read row by row stops here: a damaged file may claim any number of rows.
constexpr int kMaxRows = 100000;

void removeDatabase(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

void requireReason(const tavrel::Error &error, const char *what)
{
    require(!error.text.isEmpty() && error.engineCode != 0, what);
}

/// Reads every table and every value of every row; returns the rows read.
int readAll(const RecordDatabase &db)
{
    int rows = 0;
    for (const QString &table : db.tableNames()) {
        if (const Result<tavrel::DbTableDef> def = db.tableDef(table); !def)
            requireReason(def.error(), "a table without a definition says why");
        Result<tavrel::Recordset> set = db.openTable(table);
        if (!set) {
            requireReason(set.error(), "a table that cannot be read says why");
            continue;
        }
        Result<void> step = set->moveFirst();
        for (int row = 0; step && !set->eof() && row < kMaxRows; ++row, ++rows) {
            for (const tavrel::DbFieldDef &field : set->fields()) {
                if (const Result<QVariant> value = set->value(field.name); !value)
                    requireReason(value.error(), "a value that cannot be read says why");
                set->text(field.name);
            }
            step = set->moveNext();
        }
        if (!step)
            requireReason(step.error(), "a row that cannot be reached says why");
    }
    return rows;
}

void openAndRead(const QString &path, Result<RecordDatabase> opened)
{
    if (!opened) {
        requireReason(opened.error(), "a file that does not open says why");
        return;
    }
    RecordDatabase db = std::move(*opened);
    require(db.isOpen() && db.path() == path, "an opened file is open");
    readAll(db);
    db.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const tavrel::Settings settings(
        tavrel::fuzz::scratchPath(QStringLiteral("Tavrel.ini")));
    static const tavrel::RecordDatabaseOpener opener(settings);
    const QString name = QStringLiteral("input.adb");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));

    // A plain file opens the same with or without the password. A protected one is tried with
    // the password only when its size fits the cipher's pages: every other one fails as a
    // wrong key does, and each try costs a key derivation that takes seconds under ASan.
    const bool plain = bytes.startsWith(QByteArray("SQLite format 3\0", 16));
    const bool tryPassword = !plain && size > 0 && size % 1024 == 0;

    // Each open gets the input as it came: opening may change the file (its journal mode).
    for (const bool withPassword : {false, true}) {
        if (withPassword && !tryPassword)
            break;
        removeDatabase(tavrel::fuzz::scratchPath(name));
        const QString path = tavrel::fuzz::writeScratch(name, data, size);
        openAndRead(path, withPassword ? opener.open(path) : RecordDatabase::open(path));
        require(!RecordDatabase::isOpenInProcess(path), "a closed file is let go");
    }
    removeDatabase(tavrel::fuzz::scratchPath(name));
    return 0;
}
