/*
 * Exercises RecordDatabase and its Recordset over the SQLite engine inside a temporary folder. It
 * covers creating and naming files, opening with and without passwords, and sharing one connection
 * among handles of the same file. It also covers reading table definitions back, refusing bad
 * schema changes, and the narrow set of statements that execute and openRecordset accept. Further
 * tests check that error messages name files and quote names within a set length. The fixture
 * creates each database with the step table of sequenceTable, and helpers add rows and read a
 * column. foreignRead opens the file through a separate SQLite connection to see from outside
 * whether the process still holds it.
 */
#include "core/recorddb/dbsqlite.h"
#include "core/recorddb/recorddatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dberrortext.h"

using namespace tavrel;
using namespace tavrel::dbtest;

namespace {

// Both wrap the dberrortext predicates, so a failing check prints the engine code and text of the
// error rather than a bare false.
#define EXPECT_DB_OK(expr) EXPECT_TRUE(isOk(expr))
#define EXPECT_DB_ERROR(expr, expected) EXPECT_TRUE(failsWith((expr), (expected)))

// Short builders taking Latin-1 names keep the table definitions below readable.
DbFieldDef integer(const char *name)
{
    return DbFieldDef::integer(QString::fromLatin1(name));
}

DbFieldDef text(const char *name, int size)
{
    return DbFieldDef::text(QString::fromLatin1(name), size);
}

// The step table of a sequence database, as the sequence database makes it.
DbTableDef sequenceTable()
{
    // Fields and the NoSort index on No are listed in the order tableDef must report them, since
    // tests compare the read-back definition with this one.
    return {QStringLiteral("Main"),
            {integer("ButNo"), text("ButtonTitle", 60), integer("No"), text("Page", 1),
             text("Addr", 2), text("Data", 2), text("Mask", 4), text("Action", 8), integer("Wait"),
             integer("Ok"), integer("Ng"), integer("Times"), integer("Interval"),
             text("Comment", 75)},
            {{QStringLiteral("NoSort"), QStringLiteral("No")}}};
}

// Each ASSERT here returns from addRow only, not from the test, so a failed row ends this helper
// while the calling test carries on with its later checks.
void addRow(Recordset &rs, const QList<std::pair<QString, QVariant>> &values)
{
    ASSERT_TRUE(rs.addNew().ok());
    for (const auto &[field, value] : values)
        ASSERT_TRUE(rs.setValue(field, value).ok()) << field.toStdString();
    const Result<void> error = rs.update();
    ASSERT_TRUE(error.ok()) << describe(error);
}

QList<QVariant> column(Recordset &rs, const QString &field)
{
    QList<QVariant> values;
    // An empty recordset returns at once without moving, so a table with no rows gives an empty
    // list.
    if (rs.recordCount() == 0)
        return values;
    // Reads from the first row to eof in the recordset's current order and leaves the cursor at
    // eof.
    EXPECT_TRUE(rs.moveFirst().ok());
    while (!rs.eof()) {
        values << rs.value(field).value();
        EXPECT_TRUE(rs.moveNext().ok());
    }
    return values;
}

/// A connection of its own, as another program would make one.
int foreignRead(const QString &path, const QString &password)
{
    sqlite3 *db = nullptr;
    // Opens read-only without the create flag, so a missing file is not made; the key is applied
    // only for a non-empty password.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (!password.isEmpty())
        sqlite3_key(db, password.toUtf8().constData(), static_cast<int>(password.toUtf8().size()));
    // Reading sqlite_master touches the file, so the result code shows whether this connection can
    // get in: SQLITE_BUSY while the process still holds the file, SQLITE_OK once it has let go.
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                nullptr);
    sqlite3_close(db);
    return rc;
}

class RecordDatabaseTest : public ::testing::Test {
protected:
    QString file(const QString &name) const { return m_dir.filePath(name); }

    RecordDatabase createWithTable(const QString &name, const QString &password = Password)
    {
        // Uses EXPECT because gtest's ASSERT macros only work in functions returning void; the
        // default password is the shared test one.
        Result<RecordDatabase> db = RecordDatabase::create(file(name), password);
        EXPECT_TRUE(db.ok()) << describe(db.error());
        EXPECT_DB_OK(db->createTable(sequenceTable()));
        return *db;
    }

    // Removed with everything in it when the fixture is destroyed, so each test starts in an empty
    // folder.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RecordDatabaseTest, CreateNamesThePathAndRefusesBadOrTakenPaths)
{
    // A name without a suffix gets .mdb, so Seq becomes Seq.mdb. A name with its own suffix is
    // kept, and only a file created with a password reports one.
    Result<RecordDatabase> made = RecordDatabase::create(file(QStringLiteral("Seq")), Password);
    ASSERT_TRUE(made.ok()) << describe(made.error());
    EXPECT_EQ(made->path(), file(QStringLiteral("Seq.mdb")));
    EXPECT_TRUE(made->hasPassword());
    made->close();

    Result<RecordDatabase> kept = RecordDatabase::create(file(QStringLiteral("Keys.kch")));
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept->path(), file(QStringLiteral("Keys.kch")));
    EXPECT_FALSE(kept->hasPassword());

    // Seq.mdb exists from the first create, so a second create is refused.
    EXPECT_EQ(RecordDatabase::create(file(QStringLiteral("Seq.mdb"))).engineCode(),
              dberr::DatabaseExists);
    const QString missingFolder = file(QStringLiteral("Process/New"));
    // A missing folder is not made: the call fails and leaves no file, and an empty path is
    // refused the same way.
    EXPECT_EQ(RecordDatabase::create(missingFolder).engineCode(), dberr::InvalidPath);
    EXPECT_FALSE(QFileInfo::exists(missingFolder + QStringLiteral(".mdb")));
    EXPECT_EQ(RecordDatabase::create(QString()).engineCode(), dberr::InvalidPath);
}

TEST_F(RecordDatabaseTest, RenameOfAFileReportsATakenTarget)
{
    createWithTable(QStringLiteral("A.mdb")).close();
    // An empty file takes the target name, so the rename has something to collide with.
    QFile(file(QStringLiteral("A.adb"))).open(QIODevice::WriteOnly);

    // A taken target gives FileExists and a missing source gives FileNotFound. The successful
    // rename leaves the database openable with its password under the new name.
    EXPECT_DB_ERROR(RecordDatabase::renameFile(file(QStringLiteral("A.mdb")),
                                               file(QStringLiteral("A.adb"))),
                    dberr::FileExists);
    EXPECT_DB_ERROR(RecordDatabase::renameFile(file(QStringLiteral("none.mdb")),
                                               file(QStringLiteral("B.adb"))),
                    dberr::FileNotFound);
    EXPECT_DB_OK(RecordDatabase::renameFile(file(QStringLiteral("A.mdb")),
                                            file(QStringLiteral("B.adb"))));
    EXPECT_TRUE(RecordDatabase::open(file(QStringLiteral("B.adb")), Password).ok());
}

TEST_F(RecordDatabaseTest, PasswordIsRequiredAndChecked)
{
    createWithTable(QStringLiteral("Locked.adb")).close();
    createWithTable(QStringLiteral("Plain.prs"), QString()).close();

    struct Case {
        const char *file;
        const char *password;
        int expected;
    };
    // Each case gives the code open must return; dberr::None marks success, after which the Main
    // table must be visible.
    const Case cases[] = {
        {"Locked.adb", "7139", dberr::None},
        {"Locked.adb", "", dberr::InvalidPassword},
        {"Locked.adb", "7138", dberr::InvalidPassword},
        // A file without a password opens whatever password is given.
        {"Plain.prs", "", dberr::None},
        {"Plain.prs", "7139", dberr::None},
        {"Missing.adb", "7139", dberr::DatabaseFileNotFound},
    };
    for (const Case &c : cases) {
        Result<RecordDatabase> db =
            RecordDatabase::open(file(QString::fromLatin1(c.file)),
                                 QString::fromLatin1(c.password));
        EXPECT_EQ(db.engineCode(), c.expected) << c.file << " / " << c.password;
        if (db) {
            EXPECT_TRUE(db->hasTable(QStringLiteral("Main")));
        }
    }
}

TEST_F(RecordDatabaseTest, FilesThatAreNoDatabaseAreRefusedAndLeftAlone)
{
    struct Case {
        const char *name;
        QByteArray content;
    };
    // A page-sized block filled from a fixed formula, so it is neither empty, nor text, nor a
    // valid header.
    QByteArray pages(4096, '\0');
    for (int i = 0; i < pages.size(); ++i)
        pages[i] = static_cast<char>((i * 7919) % 251);
    // The last case's size is passed explicitly because its text holds a zero byte after the
    // header, which would otherwise end the array there.
    const Case cases[] = {
        {"empty.adb", QByteArray()},
        {"text.adb", QByteArray("[ModelName]\r\nModel=AB-100\r\n")},
        {"pages.adb", pages},
        {"header.adb", QByteArray("SQLite format 3\0garbage after the header", 41)},
    };
    for (const Case &c : cases) {
        const QString path = file(QString::fromLatin1(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();

        for (const QString &password : {QString(), Password}) {
            Result<RecordDatabase> db = RecordDatabase::open(path, password);
            EXPECT_FALSE(db.ok()) << c.name;
            // Either code is accepted, since with a key the engine may not tell a foreign file
            // from a wrong password.
            EXPECT_TRUE(db.engineCode() == dberr::UnrecognizedFormat
                        || db.engineCode() == dberr::InvalidPassword)
                << c.name << ": " << describe(db.error());
        }
        // Reading the bytes back shows that a refused open neither wrote to nor truncated the
        // file.
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.content) << c.name;
    }
}

TEST_F(RecordDatabaseTest, PlainFileGetsThePasswordAndKeepsItsRows)
{
    {
        RecordDatabase db = createWithTable(QStringLiteral("Proc.prs"), QString());
        Recordset rs = *db.openTable(QStringLiteral("Main"));
        addRow(rs, {{QStringLiteral("No"), 1}, {QStringLiteral("Comment"), QStringLiteral("x")}});
        addRow(rs, {{QStringLiteral("No"), 2}, {QStringLiteral("Comment"), QStringLiteral("y")}});
    }
    const QString path = file(QStringLiteral("Proc.prs"));
    {
        // The file was made without a password, so the password given to open is ignored and
        // hasPassword stays false.
        Result<RecordDatabase> db = RecordDatabase::open(path, Password);
        ASSERT_TRUE(db.ok());
        EXPECT_FALSE(db->hasPassword());
        // The first argument must match the current password. Giving one for a plain file fails,
        // while an empty one succeeds and sets the second as the new password.
        EXPECT_DB_ERROR(db->setPassword(QStringLiteral("1234"), Password), dberr::InvalidPassword);
        EXPECT_DB_OK(db->setPassword(QString(), Password));
        EXPECT_TRUE(db->hasPassword());
        // The handle goes on working on the replaced file.
        Recordset rs = *db->openTable(QStringLiteral("Main"));
        EXPECT_EQ(rs.recordCount(), 2);
        // Setting it again, as the open of a database by name does, fails harmlessly.
        EXPECT_DB_ERROR(db->setPassword(QString(), Password), dberr::InvalidPassword);
    }
    // Once the password is set, opening without it fails.
    EXPECT_EQ(RecordDatabase::open(path).engineCode(), dberr::InvalidPassword);
    Result<RecordDatabase> reopened = RecordDatabase::open(path, Password);
    ASSERT_TRUE(reopened.ok());
    Recordset rs = *reopened->openTable(QStringLiteral("Main"));
    EXPECT_EQ(column(rs, QStringLiteral("Comment")),
              (QList<QVariant>{QStringLiteral("x"), QStringLiteral("y")}));

    // A new password, and none again.
    EXPECT_DB_OK(reopened->setPassword(Password, QStringLiteral("4711")));
    // Both the recordset and the handle are closed first, because with either still open the next
    // opens would join the existing connection.
    rs.close();
    reopened->close();
    // The old password now fails and the new one opens both rows; removing it with an empty new
    // password then lets a plain open succeed.
    EXPECT_EQ(RecordDatabase::open(path, Password).engineCode(), dberr::InvalidPassword);
    Result<RecordDatabase> changed = RecordDatabase::open(path, QStringLiteral("4711"));
    ASSERT_TRUE(changed.ok()) << describe(changed.error());
    EXPECT_EQ(changed->openTable(QStringLiteral("Main"))->recordCount(), 2);
    EXPECT_DB_OK(changed->setPassword(QStringLiteral("4711"), QString()));
    changed->close();
    EXPECT_TRUE(RecordDatabase::open(path).ok());
    // No copy or log is left beside the file once it is closed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Proc.prs")});
}

TEST_F(RecordDatabaseTest, HandlesOfOneFileShareTheConnectionAndKeepOthersOut)
{
    const QString path = file(QStringLiteral("Shared.adb"));
    RecordDatabase withPassword = createWithTable(QStringLiteral("Shared.adb"));
    // createWithTable returns an open handle, so the file counts as open in this process.
    EXPECT_TRUE(RecordDatabase::isOpenInProcess(path));

    // Without the password, and from another spelling of the path, while it is open.
    Result<RecordDatabase> without =
        RecordDatabase::open(m_dir.path() + QStringLiteral("/./Shared.adb"));
    // The path spelled with /./ and no password still opens because it joins the connection
    // already open, yet a wrong password is refused even then.
    ASSERT_TRUE(without.ok()) << describe(without.error());
    EXPECT_EQ(RecordDatabase::open(path, QStringLiteral("0000")).engineCode(),
              dberr::InvalidPassword);

    Recordset rs = *without->openTable(QStringLiteral("Main"));
    addRow(rs, {{QStringLiteral("No"), 7}});
    // A row added through one handle is counted through the other, since both use the one
    // connection.
    EXPECT_EQ(withPassword.openTable(QStringLiteral("Main"))->recordCount(), 1);

    // While any handle is open, the outside connection gets SQLITE_BUSY.
    EXPECT_EQ(foreignRead(path, Password), SQLITE_BUSY);
    withPassword.close();
    without->close();
    // The recordset still holds the file.
    EXPECT_EQ(foreignRead(path, Password), SQLITE_BUSY);
    EXPECT_TRUE(RecordDatabase::isOpenInProcess(path));
    // Closing the last recordset frees the file: the outside read succeeds, and a new open without
    // the password is refused again.
    rs.close();
    EXPECT_FALSE(RecordDatabase::isOpenInProcess(path));
    EXPECT_EQ(foreignRead(path, Password), SQLITE_OK);
    EXPECT_EQ(RecordDatabase::open(path).engineCode(), dberr::InvalidPassword);
}

TEST_F(RecordDatabaseTest, TableDefinitionsComeBackAsMade)
{
    RecordDatabase db = createWithTable(QStringLiteral("Def.adb"));
    DbTableDef step{QStringLiteral("MainNTB"),
                    {DbFieldDef::integer(QStringLiteral("BNo")),
                     DbFieldDef::text(QStringLiteral("Page"), 0),
                     DbFieldDef::text(QStringLiteral("Run"), 3)},
                    {}};
    EXPECT_DB_OK(db.createTable(step));
    // Lookup ignores letter case, but the definition comes back with the name as it was made.
    Result<DbTableDef> def = db.tableDef(QStringLiteral("mainntb"));
    ASSERT_TRUE(def.ok());
    EXPECT_EQ(def->name, QStringLiteral("MainNTB"));
    step.fields[1].size = 255; // a text created without a size holds 255 characters
    EXPECT_EQ(def->fields, step.fields);
    // The fixture's step table reads back field for field and index for index.
    EXPECT_EQ(db.tableDef(QStringLiteral("Main"))->fields, sequenceTable().fields);
    EXPECT_EQ(db.tableDef(QStringLiteral("Main"))->indexes, sequenceTable().indexes);
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("MainNTB")}));
    // A missing table gives ItemNotFound here, whereas openTable reports TableNotFound at the end
    // of the next test.
    EXPECT_EQ(db.tableDef(QStringLiteral("Work")).engineCode(), dberr::ItemNotFound);
}

TEST_F(RecordDatabaseTest, SchemaChangesReportTheirErrors)
{
    RecordDatabase db = createWithTable(QStringLiteral("Schema.adb"));
    const DbFieldDef no = DbFieldDef::integer(QStringLiteral("No"));
    struct Case {
        const char *what;
        DbTableDef def;
        int expected;
    };
    // Each definition breaks one rule. A name differing only in case still clashes, a field
    // repeated in another case is a duplicate, and text is limited to 255 characters.
    const Case cases[] = {
        {"existing name, other case", {QStringLiteral("MAIN"), {no}, {}}, dberr::TableExists},
        {"no fields", {QStringLiteral("T"), {}, {}}, dberr::NoFieldDefined},
        {"field twice", {QStringLiteral("T"), {no, DbFieldDef::text(QStringLiteral("no"))}, {}},
         dberr::DuplicateField},
        {"bracket in name", {QStringLiteral("a]b"), {no}, {}}, dberr::InvalidName},
        {"empty field name", {QStringLiteral("T"), {DbFieldDef::integer({})}, {}},
         dberr::InvalidName},
        {"engine's own name", {QStringLiteral("sqlite_master"), {no}, {}}, dberr::InvalidName},
        {"text too large", {QStringLiteral("T"), {DbFieldDef::text(QStringLiteral("a"), 256)}, {}},
         dberr::InvalidFieldType},
        {"index on no field",
         {QStringLiteral("T"), {no}, {{QStringLiteral("S"), QStringLiteral("x")}}},
         dberr::InvalidIndexField},
    };
    for (const Case &c : cases)
        EXPECT_DB_ERROR(db.createTable(c.def), c.expected) << c.what;
    // Only Main remains, so none of the refused definitions created a table.
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("Main")});

    EXPECT_DB_ERROR(db.dropTable(QStringLiteral("Work")), dberr::ItemNotFound);
    EXPECT_DB_ERROR(db.renameTable(QStringLiteral("Work"), QStringLiteral("W2")),
                    dberr::ItemNotFound);
    // Index names also ignore case, so nosort clashes with the NoSort index of Main.
    EXPECT_DB_ERROR(db.createIndex(QStringLiteral("Main"), {QStringLiteral("nosort"),
                                                            QStringLiteral("Page")}),
                    dberr::IndexExists);
    EXPECT_DB_ERROR(db.createIndex(QStringLiteral("Main"), {QStringLiteral("X"),
                                                            QStringLiteral("Nope")}),
                    dberr::InvalidIndexField);
    EXPECT_DB_ERROR(db.dropIndex(QStringLiteral("Main"), QStringLiteral("AddrSort")),
                    dberr::ItemNotFound);
    // Opening through an index that does not exist gives NotAnIndex, and a missing table gives
    // TableNotFound.
    EXPECT_EQ(db.openTable(QStringLiteral("Main"), QStringLiteral("AddrSort")).engineCode(),
              dberr::NotAnIndex);
    EXPECT_EQ(db.openTable(QStringLiteral("MainNTB")).engineCode(), dberr::TableNotFound);
}

TEST_F(RecordDatabaseTest, RenamedTablesKeepRowsAndIndexes)
{
    RecordDatabase db = createWithTable(QStringLiteral("Legacy.prs"));
    EXPECT_DB_OK(db.createTable({QStringLiteral("Test1NT"), {integer("No")},
                                 {{QStringLiteral("NoSort"), QStringLiteral("No")}}}));
    {
        Recordset rs = *db.openTable(QStringLiteral("Test1NT"));
        addRow(rs, {{QStringLiteral("No"), 2}});
        addRow(rs, {{QStringLiteral("No"), 1}});
    }
    // Rename refuses a name held by another table even when only the case differs, but changing
    // the case of the same table is allowed.
    EXPECT_DB_ERROR(db.renameTable(QStringLiteral("Test1NT"), QStringLiteral("main")),
                    dberr::ObjectExists);
    EXPECT_DB_OK(db.renameTable(QStringLiteral("Test1NT"), QStringLiteral("MainNT")));
    // Only the letter case changes.
    EXPECT_DB_OK(db.renameTable(QStringLiteral("MainNT"), QStringLiteral("mainnt")));
    EXPECT_DB_OK(db.renameTable(QStringLiteral("mainnt"), QStringLiteral("MainNT")));

    EXPECT_FALSE(db.hasTable(QStringLiteral("Test1NT")));
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("MainNT")}));
    // Both tables have their own NoSort.
    Recordset rs = *db.openTable(QStringLiteral("MainNT"), QStringLiteral("NoSort"));
    // Rows went in as 2 then 1 and come back as 1, 2 through NoSort, so the index moved with the
    // table.
    EXPECT_EQ(column(rs, QStringLiteral("No")), (QList<QVariant>{1, 2}));
    // Dropping the NoSort of MainNT leaves the index of the same name on Main.
    EXPECT_DB_OK(db.dropIndex(QStringLiteral("MainNT"), QStringLiteral("NoSort")));
    EXPECT_EQ(db.tableDef(QStringLiteral("Main"))->indexes.size(), 1);
    rs.close();
    EXPECT_DB_OK(db.dropTable(QStringLiteral("MainNT")));
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("Main")});
}

TEST_F(RecordDatabaseTest, HostileNamesAndValuesRoundTripAsPlainText)
{
    RecordDatabase db = createWithTable(QStringLiteral("Keys.kch"), QString());
    ASSERT_TRUE(db.createTable({QStringLiteral("y"), {DbFieldDef::integer(QStringLiteral("No"))},
                                {}})
                    .ok());
    // Names and values hold quotes, brackets, statement separators, comment marks and %1 and ?1
    // placeholders. If any of them were pasted into SQL or passed through QString::arg, the result
    // would change.
    const QString hostile = QStringLiteral("x\"; DROP TABLE y; --");
    const QString table = QStringLiteral("tbl-") + hostile;
    const QString field = QStringLiteral("na'me\" %1 ?1");
    EXPECT_DB_OK(db.createTable({table, {DbFieldDef::text(field, 30)},
                                 {{QStringLiteral("i\"x; %4"), field}}}));
    const QString value = QStringLiteral("'); DROP TABLE y; --");
    {
        // Opening through the hostile index name and editing the first row appends a literal %1 to
        // the value.
        Recordset rs = *db.openTable(table, QStringLiteral("i\"x; %4"));
        addRow(rs, {{field, value}});
        ASSERT_TRUE(rs.moveFirst().ok());
        ASSERT_TRUE(rs.edit().ok());
        ASSERT_TRUE(rs.setValue(field, value + QStringLiteral("%1")).ok());
        EXPECT_DB_OK(rs.update());
    }
    // A query filtering for equality and sorting on the hostile field must find exactly the edited
    // value.
    DbQuery query{table,
                  {{field, DbCompare::Equal, value + QStringLiteral("%1")}},
                  {{field, true}}};
    Recordset found = *db.openDynaset(query);
    EXPECT_EQ(column(found, field), QList<QVariant>{value + QStringLiteral("%1")});
    found.close();

    const QString renamed = hostile + QStringLiteral(" renamed");
    EXPECT_DB_OK(db.renameTable(table, renamed));
    EXPECT_EQ(db.tableDef(renamed)->fields, (QList<DbFieldDef>{DbFieldDef::text(field, 30)}));
    EXPECT_EQ(db.tableDef(renamed)->indexes.value(0).name, QStringLiteral("i\"x; %4"));
    // Table y still exists at the end, so none of the DROP texts ran as a statement.
    EXPECT_DB_OK(db.dropTable(renamed));
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("y")}));
}

TEST_F(RecordDatabaseTest, ExecuteRunsTheWorkTableStatements)
{
    RecordDatabase db = createWithTable(QStringLiteral("Work.adb"));
    // An Access-style CREATE TABLE with SHORT and size-less TEXT columns and a trailing space;
    // running it a second time reports TableExists.
    const QString makeWork = QStringLiteral(
        "CREATE TABLE [AtWork] ([ButNo] SHORT,[ButtonTitle] TEXT,[No] SHORT,[Page] TEXT,"
        "[Addr] TEXT,[Data] TEXT,[Mask] TEXT,[Action] TEXT,[Wait] SHORT,[Ok] SHORT,[Ng] SHORT,"
        "[Times] SHORT,[Interval] SHORT,[Comment] TEXT) ");
    EXPECT_DB_OK(db.execute(makeWork));
    EXPECT_DB_ERROR(db.execute(makeWork), dberr::TableExists);
    Result<DbTableDef> work = db.tableDef(QStringLiteral("AtWork"));
    ASSERT_TRUE(work.ok());
    // All 14 columns come back: SHORT reads as an integer, and TEXT without a size reads as 255
    // characters.
    ASSERT_EQ(work->fields.size(), 14);
    EXPECT_EQ(work->fields.at(0), DbFieldDef::integer(QStringLiteral("ButNo")));
    EXPECT_EQ(work->fields.at(13), DbFieldDef::text(QStringLiteral("Comment"), 255));

    {
        Recordset rs = *db.openTable(QStringLiteral("AtWork"));
        // Rows go in as 3, 1, 2, so the ORDER BY of the record sources has to sort them.
        for (int no : {3, 1, 2})
            addRow(rs, {{QStringLiteral("No"), no}});
    }
    // The record sources of the run screen and of the editor.
    for (const char *source : {"SELECT * FROM [AtWork] ORDER By [AtWork].[No] ASC;",
                               "SELECT * FROM Atwork ORDER By [AtWork].[No] ASC;"}) {
        // Both sources are accepted, including the one whose table name is cased differently, and
        // both sort by No ascending.
        Result<Recordset> view = db.openRecordset(QString::fromLatin1(source));
        ASSERT_TRUE(view.ok()) << describe(view.error());
        EXPECT_EQ(column(*view, QStringLiteral("No")), (QList<QVariant>{1, 2, 3}));
    }
    // A bare table name also serves as a source.
    EXPECT_EQ(db.openRecordset(QStringLiteral("atwork"))->recordCount(), 3);

    EXPECT_DB_OK(db.createTable({QStringLiteral("MainNTB"),
                                 {DbFieldDef::integer(QStringLiteral("ButtonNo"))},
                                 {{QStringLiteral("ButtonNoSort"), QStringLiteral("ButtonNo")}}}));
    // DROP INDEX takes the form with the index name, then ON and the table.
    EXPECT_DB_OK(db.execute(QStringLiteral("DROP INDEX ButtonNoSort ON MainNTB")));
    EXPECT_TRUE(db.tableDef(QStringLiteral("MainNTB"))->indexes.isEmpty());
    EXPECT_DB_OK(db.execute(QStringLiteral("DROP TABLE [AtWork]")));
    // Dropping a missing table, or one with an empty bracketed name, gives TableDoesNotExist.
    EXPECT_DB_ERROR(db.execute(QStringLiteral("DROP TABLE [AtWork]")), dberr::TableDoesNotExist);
    EXPECT_DB_ERROR(db.execute(QStringLiteral("DROP TABLE []")), dberr::TableDoesNotExist);
}

TEST_F(RecordDatabaseTest, ExecuteRefusesEveryOtherStatement)
{
    RecordDatabase db = createWithTable(QStringLiteral("Refuse.adb"));
    db.createTable({QStringLiteral("y"), {DbFieldDef::integer(QStringLiteral("No"))}, {}});
    struct Case {
        const char *sql;
        int expected;
    };
    // Data changes give InvalidSql. A second statement, a comment, an unclosed bracket or DROP
    // VIEW each give DropSyntax. An unlisted type such as LONG gives InvalidFieldType, and a
    // SELECT gets its own code.
    const Case cases[] = {
        {"DELETE FROM [Main]", dberr::InvalidSql},
        {"UPDATE Main SET No = 1", dberr::InvalidSql},
        {"DROP TABLE [y]; DROP TABLE [Main]", dberr::DropSyntax},
        {"DROP TABLE y -- comment", dberr::DropSyntax},
        {"DROP TABLE [y", dberr::DropSyntax},
        {"DROP VIEW y", dberr::DropSyntax},
        {"CREATE TABLE [t] ([a] LONG)", dberr::InvalidFieldType},
        {"CREATE TABLE [t] ([a] SHORT", dberr::CreateTableSyntax},
        {"CREATE TABLE [t] ([a] TEXT(x))", dberr::CreateTableSyntax},
        {"CREATE TABLE [t] ([a] SHORT) ; DROP TABLE y", dberr::CreateTableSyntax},
        {"CREATE TABLE [t] ([a] SHORT,[A] TEXT)", dberr::DuplicateField},
        {"SELECT * FROM [Main]", dberr::CannotExecuteSelect},
        {"", dberr::InvalidSql},
    };
    for (const Case &c : cases)
        EXPECT_DB_ERROR(db.execute(QString::fromLatin1(c.sql)), c.expected) << c.sql;
    // The table list is unchanged, so no part of any refused statement ran.
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("y")}));

    // A column list, a WHERE, ORDER BY on another table, or a second statement each give
    // SelectSyntax.
    const char *badSources[] = {
        "SELECT No FROM Main",
        "SELECT * FROM Main WHERE 1=1",
        "SELECT * FROM Main ORDER BY [Other].[No]",
        "SELECT * FROM Main; DROP TABLE y",
    };
    for (const char *source : badSources)
        EXPECT_EQ(db.openRecordset(QString::fromLatin1(source)).engineCode(), dberr::SelectSyntax)
            << source;
    // A well-formed source ordering by an unknown field gives ItemNotFound instead.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM Main ORDER BY Nope")).engineCode(),
              dberr::ItemNotFound);
}

TEST_F(RecordDatabaseTest, MessagesQuoteAShortPieceOfANameFromAStatement)
{
    RecordDatabase db = createWithTable(QStringLiteral("Quote.adb"));
    const QString huge(5000, QLatin1Char('q'));
    const QString longest(64, QLatin1Char('n')); // the longest valid name, quoted in full
    struct Case {
        Error error;
        int expected;
        QString quoted;
    };
    // A name taken from a statement is cut to its first 64 characters with ... appended, so a
    // 5000-character name still yields a short message. A whole source taken as a table name is
    // cut without the dots. Line breaks show as question marks, and a name of exactly 64
    // characters is quoted whole.
    const Case cases[] = {
        {db.execute(QStringLiteral("CREATE TABLE [t] ([%1] LONG)").arg(huge)).error(),
         dberr::InvalidFieldType, huge.left(64) + QStringLiteral("...")},
        {db.execute(QStringLiteral("DROP TABLE [%1]").arg(huge)).error(),
         dberr::TableDoesNotExist, huge.left(64) + QStringLiteral("...")},
        {db.openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(huge)).error(),
         dberr::TableNotFound, huge.left(64) + QStringLiteral("...")},
        {db.openRecordset(huge).error(), dberr::TableNotFound, huge.left(64)},
        {db.execute(QStringLiteral("DROP TABLE [a\r\nb]")).error(), dberr::TableDoesNotExist,
         QStringLiteral("'a??b'")},
        {db.execute(QStringLiteral("DROP TABLE [%1]").arg(longest)).error(),
         dberr::TableDoesNotExist, QLatin1Char('\'') + longest + QLatin1Char('\'')},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.error.engineCode, c.expected) << describe(c.error);
        // Every message stays below 300 characters, whatever the length of the input.
        EXPECT_LT(c.error.text.size(), 300) << describe(c.error).substr(0, 300);
        EXPECT_TRUE(c.error.text.contains(c.quoted)) << describe(c.error).substr(0, 300);
    }

    // A path is the program's own: a long one is still shown whole.
    const QString path = file(QString(150, QLatin1Char('p')) + QStringLiteral(".adb"));
    // Unlike names from statements, the path of over 150 characters appears unshortened in the
    // message.
    const Error missing = RecordDatabase::open(path).error();
    EXPECT_EQ(missing.engineCode, dberr::DatabaseFileNotFound);
    EXPECT_TRUE(missing.text.contains(path)) << describe(missing);
}

TEST_F(RecordDatabaseTest, ADamagedFileIsToldFromAWrongPasswordAndNamed)
{
    createWithTable(QStringLiteral("Seq.adb")).close();
    const QString path = file(QStringLiteral("Seq.adb"));
    QFile io(path);
    ASSERT_TRUE(io.open(QIODevice::ReadWrite));
    QByteArray bytes = io.readAll();
    // A byte in the middle of the first page: the engine's page check fails for every
    // password, but the header still decrypts with the right one.
    bytes[600] = static_cast<char>(bytes.at(600) ^ 0x5A);
    ASSERT_TRUE(io.seek(0));
    ASSERT_EQ(io.write(bytes), bytes.size());
    io.close();

    // The right password reads the header but fails the page check, which is reported as damage
    // naming the file. A wrong password still gives InvalidPassword, so the two cases stay apart.
    Result<RecordDatabase> damaged = RecordDatabase::open(path, Password);
    EXPECT_EQ(damaged.engineCode(), dberr::UnrecognizedFormat);
    EXPECT_TRUE(damaged.error().text.contains(path + QStringLiteral("' is damaged")))
        << describe(damaged.error());
    EXPECT_EQ(RecordDatabase::open(path, QStringLiteral("7138")).engineCode(),
              dberr::InvalidPassword);
    // Read-only opening runs the same page check.
    EXPECT_EQ(RecordDatabase::openReadOnly(path, Password).engineCode(),
              dberr::UnrecognizedFormat);

    // Damage further on shows only when its page is read: that error names the file too.
    {
        RecordDatabase db = createWithTable(QStringLiteral("Long.adb"));
        Result<Recordset> rows = db.openTable(QStringLiteral("Main"));
        ASSERT_TRUE(rows.ok());
        // 300 rows with 70-character comments make the file larger than 8 KiB, so there are pages
        // past the first to damage.
        for (int no = 1; no <= 300; ++no)
            addRow(*rows, {{QStringLiteral("No"), no},
                           {QStringLiteral("Comment"), QString(70, QLatin1Char('c'))}});
    }
    const QString longPath = file(QStringLiteral("Long.adb"));
    QFile longFile(longPath);
    ASSERT_TRUE(longFile.open(QIODevice::ReadWrite));
    ASSERT_GT(longFile.size(), 8 * 1024);
    for (qint64 page = 1024; page < longFile.size(); page += 1024) { // every page but the first
        // Writes six bytes at offset 500 inside each 1024-byte page after the first.
        ASSERT_TRUE(longFile.seek(page + 500));
        ASSERT_EQ(longFile.write("damage"), 6);
    }
    longFile.close();
    // The first page is intact, so opening succeeds and the damage has to surface later.
    Result<RecordDatabase> opened = RecordDatabase::open(longPath, Password);
    ASSERT_TRUE(opened.ok()) << describe(opened.error());
    QString met;
    Result<Recordset> rows = opened->openTable(QStringLiteral("Main"));
    if (!rows)
        met = rows.error().text;
    // Walks the table until openTable, value or moveNext first fails. Whichever one it is, its
    // text must contain the file path.
    for (; rows && met.isEmpty() && !rows->eof();) {
        if (Result<QVariant> v = rows->value(QStringLiteral("Comment")); !v) {
            met = v.error().text;
        } else if (Result<void> moved = rows->moveNext(); !moved) {
            met = moved.error().text;
        }
    }
    EXPECT_TRUE(met.contains(longPath)) << met.toStdString();
}

TEST_F(RecordDatabaseTest, AFileOnlyReadIsLeftByteForByte)
{
    // A plain file another program made, in the engine's default journal mode.
    const QString path = file(QStringLiteral("Other.adb"));
    sqlite3 *raw = nullptr;
    // Made through raw SQLite without a password, so RecordDatabase had no hand in the file's
    // format.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE Notes (Text VARCHAR(20)); "
                                "INSERT INTO Notes VALUES ('kept')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray before = in.readAll();
    in.close();

    {
        // The password given for a plain file is ignored, as the password test showed.
        Result<RecordDatabase> db = RecordDatabase::openReadOnly(path, Password);
        ASSERT_TRUE(db.ok()) << describe(db.error());
        EXPECT_TRUE(db->hasTable(QStringLiteral("Notes")));
        EXPECT_FALSE(db->hasTable(QStringLiteral("Main"))); // a caller refuses it here
        // Creating a table through a read-only handle fails.
        EXPECT_FALSE(db->createTable(sequenceTable()).ok());
    }
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The bytes match and the folder holds only this file, so the read-only open wrote nothing and
    // left no other file beside it.
    EXPECT_EQ(in.readAll(), before);
    in.close();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"Other.adb"});

    // A file open for writing in this process is read through the same connection.
    RecordDatabase writer = createWithTable(QStringLiteral("Seq.adb"));
    Result<RecordDatabase> reader =
        RecordDatabase::openReadOnly(file(QStringLiteral("Seq.adb")), Password);
    ASSERT_TRUE(reader.ok()) << describe(reader.error());
    EXPECT_TRUE(reader->hasTable(QStringLiteral("Main")));
}

TEST_F(RecordDatabaseTest, WhatIsNoFileIsNamedForWhatItIs)
{
    // A folder with a database suffix is refused with CannotOpen and named as a folder.
    QDir(m_dir.path()).mkdir(QStringLiteral("Folder.adb"));
    Result<RecordDatabase> folder = RecordDatabase::open(file(QStringLiteral("Folder.adb")));
    EXPECT_EQ(folder.engineCode(), dberr::CannotOpen);
    EXPECT_TRUE(folder.error().text.contains(QStringLiteral("is a folder")))
        << describe(folder.error());

    // Makes a symbolic link that points at itself, so following it never reaches a file.
    QFile::link(file(QStringLiteral("Loop.adb")), file(QStringLiteral("Loop.adb")));
    Result<RecordDatabase> loop = RecordDatabase::openReadOnly(file(QStringLiteral("Loop.adb")));
    EXPECT_EQ(loop.engineCode(), dberr::CannotOpen);
    EXPECT_TRUE(loop.error().text.contains(QStringLiteral("is a link that leads to no file")))
        << describe(loop.error());
}

TEST_F(RecordDatabaseTest, AReadOnlyFileIsNamedAsReadOnly)
{
    createWithTable(QStringLiteral("Seq.adb")).close();
    const QString path = file(QStringLiteral("Seq.adb"));
    // The file becomes read-only and the folder loses write permission, so no other file can be
    // created beside it either.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some users, such as root, are not bound by these permissions, so the test records whether
    // they apply before deciding to skip.
    const bool permissionsBite = !QFileInfo(path).isWritable();
    Result<RecordDatabase> db = RecordDatabase::openReadOnly(path, Password);
    // Write permission goes back to the folder before any skip or check, so the temporary folder
    // can still be removed at the end of the test.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | QFileDevice::ExeOwner);
    if (!permissionsBite)
        GTEST_SKIP() << "file permissions do not apply to this user";
    // Read where the engine can, else said to be read-only, never a disk error.
    if (!db) {
        EXPECT_EQ(db.engineCode(), dberr::ReadOnly) << describe(db.error());
    }
}
