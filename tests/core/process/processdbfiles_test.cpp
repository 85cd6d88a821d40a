/*
 * Tests ProcessDbFiles. It creates a process database in the process folder, prepares an existing
 * file for use, renames a stray action table and adds a table to an existing file. Every test
 * starts after the fixture's SetUp, which has already created Proc.prs and selected it in
 * m_selection, so the folder begins with exactly one entry. Refusals are checked as closely as
 * successes: the selection, the file's bytes and the folder listing must all stay unchanged.
 * makeOlder builds password-free databases whose tables are named after the file, the form that
 * Prepare_ProcessDb has to convert.
 */
#include "core/process/processdbfiles.h"

#include "core/recorddb/dberror.h"

#include "processdbfixture.h"

#include <QDir>
#include <QFileInfo>

using namespace tavrel;
using namespace tavrel::processtest;

namespace {

// Joins every field of a selection, including the numeric page and current button, with '|', so
// one string comparison catches a change to any of them.
QString selectionText(const ProcessSelection &s)
{
    return QStringList{s.ProcDbPath, s.ActionTable, s.ButtonTable, s.ProcDbTitle,
                       QString::number(s.ProcPage), QString::number(s.CurrentButton),
                       s.CurrentButtonTitle}
        .join(QLatin1Char('|'));
}

class ProcessDbFilesTest : public ProcessDbTest {
protected:
    // Plain concatenation, so the expected paths only line up if folder() already ends with a
    // separator.
    QString inFolder(const QString &file) const { return folder() + file; }
    QStringList folderEntries() const
    {
        // Files and subfolders alike are listed, without . and .., so any leftover such as a
        // backup or a stray folder breaks the comparisons.
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    /// An older database without password whose tables are named after the file: actionList
    /// and buttonTable, each with one row (empty name: no such table).
    void makeOlder(const QString &file, const QString &actionList,
                   const QString &buttonTable) const
    {
        // Created with no password argument; the tests later open these files with
        // RecordDatabase::open(file) alone.
        Result<RecordDatabase> db = RecordDatabase::create(file);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        // An empty name skips the table, so a database can lack its button table, as Actions.prs
        // does in the refusal test.
        if (!actionList.isEmpty()) {
            DbTableDef def = processdb::actionTableDef();
            // The schema definition is reused with only its name changed, so fields and indexes
            // match what the code under test expects.
            def.name = actionList;
            ASSERT_TRUE(db->createTable(def).ok());
            Result<Recordset> rows = db->openTable(actionList);
            ASSERT_TRUE(rows->addNew().ok());
            ASSERT_TRUE(processdb::writeAction(*rows, {1, QStringLiteral("T"), QStringLiteral("0"),
                                                       QStringLiteral("0"), QStringLiteral("Wait"),
                                                       QStringLiteral("Wait"), 2})
                            .ok());
            // The row is stored only by update(); addNew and writeAction alone leave the table
            // empty.
            ASSERT_TRUE(rows->update().ok());
        }
        if (!buttonTable.isEmpty()) {
            DbTableDef def = processdb::buttonTableDef();
            def.name = buttonTable;
            ASSERT_TRUE(db->createTable(def).ok());
            Result<Recordset> rows = db->openTable(buttonTable);
            ASSERT_TRUE(rows->addNew().ok());
            // Button 3, step 1; after Prepare_ProcessDb the renamed MainNTB is expected to hold
            // exactly this one row.
            ASSERT_TRUE(processdb::writeStep(*rows, step(3, 1, QStringLiteral("Old"))).ok());
            ASSERT_TRUE(rows->update().ok());
        }
    }
};

// SetUp already ran Create_ProcessDb("Proc"); this test only inspects what it produced.
TEST_F(ProcessDbFilesTest, CreateMakesAProtectedDatabaseWithBothTablesAndSelectsIt)
{
    EXPECT_EQ(m_selection.ProcDbPath, inFolder(QStringLiteral("Proc.prs")));
    EXPECT_EQ(m_selection.ActionTable, QStringLiteral("MainNT"));
    EXPECT_EQ(m_selection.ButtonTable, QStringLiteral("MainNTB"));
    EXPECT_EQ(m_selection.ProcDbTitle, QStringLiteral("Proc"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Proc.prs")});

    // A wrong password must fail, which shows the file is protected; openDb uses the fixture's
    // default Password.
    EXPECT_FALSE(RecordDatabase::open(m_selection.ProcDbPath, QStringLiteral("wrong")).ok());
    Result<RecordDatabase> db = openDb();
    ASSERT_TRUE(db.ok());
    EXPECT_TRUE(db->hasPassword());
    // Each created table is compared with its schema definition field by field: name, type, text
    // size, and then the index list.
    for (const DbTableDef &expected : {processdb::actionTableDef(), processdb::buttonTableDef()}) {
        const Result<DbTableDef> made = db->tableDef(expected.name);
        ASSERT_TRUE(made.ok()) << expected.name.toStdString();
        EXPECT_EQ(made->fields.size(), expected.fields.size());
        for (int i = 0; i < expected.fields.size(); ++i) {
            EXPECT_EQ(made->fields.at(i).name, expected.fields.at(i).name);
            EXPECT_EQ(made->fields.at(i).type, expected.fields.at(i).type);
            EXPECT_EQ(made->fields.at(i).textSize(), expected.fields.at(i).textSize());
        }
        EXPECT_EQ(made->indexes, expected.indexes);
    }
    // The scratch table Work is not part of a fresh database; the lookup is expected to fail with
    // ItemNotFound.
    EXPECT_TRUE(db->tableDef(QStringLiteral("Work")).error().engineCode == dberr::ItemNotFound);
}

TEST_F(ProcessDbFilesTest, CreateRefusesNamesAndLeavesEverythingAsItWas)
{
    const QByteArray before = contentOf(m_selection.ProcDbPath);
    // A non-default page makes the snapshot sensitive to a refusal that resets the page.
    m_selection.ProcPage = 4;
    const QString selected = selectionText(m_selection);
    // An empty name counts as cancelling, with code 0. An existing base name gives FileExists.
    // "..", either separator and a drive prefix give InvalidName.
    const struct {
        const char *name;
        ErrorKind kind;
        int code;
    } cases[] = {
        {"", ErrorKind::Cancelled, 0},
        {"Proc", ErrorKind::Refused, dberr::FileExists},
        {"..", ErrorKind::Refused, dberr::InvalidName},
        {"../Escaped", ErrorKind::Refused, dberr::InvalidName},
        {"sub/Other", ErrorKind::Refused, dberr::InvalidName},
        {"C:Other", ErrorKind::Refused, dberr::InvalidName},
        {"a\\b", ErrorKind::Refused, dberr::InvalidName},
    };
    for (const auto &c : cases) {
        // The same selection is passed on every iteration, so a refusal that touched it would show
        // up in the comparison that follows.
        const Result<void> made = files().Create_ProcessDb(m_selection, QLatin1String(c.name));
        EXPECT_TRUE(made.error().is(c.kind)) << c.name;
        EXPECT_EQ(made.engineCode(), c.code) << c.name;
        EXPECT_EQ(selectionText(m_selection), selected) << c.name;
    }
    EXPECT_EQ(contentOf(m_selection.ProcDbPath), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Proc.prs")});
    // "../Escaped" must not reach the parent Model folder.
    EXPECT_FALSE(QFileInfo::exists(m_home.file(QStringLiteral("Model/Escaped.prs"))));
}

TEST_F(ProcessDbFilesTest, CreateWithoutTheProcessFolderSaysSoAndLeavesNothing)
{
    // Removes the process folder the fixture made, so Create_ProcessDb finds no folder to write
    // into.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    ProcessSelection fresh;
    const Result<void> made = files().Create_ProcessDb(fresh, QStringLiteral("New"));
    // The screen says "There is no Model data.".
    EXPECT_TRUE(made.error().is(ErrorKind::FileMissing));
    // The error kind is FileMissing while the engine code is InvalidPath; both are checked.
    EXPECT_EQ(made.engineCode(), dberr::InvalidPath);
    EXPECT_FALSE(fresh.isOpen());
    // The missing folder must not be recreated, and nothing may be written elsewhere under Model
    // either.
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(QDir(m_home.file(QStringLiteral("Model")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{});
}

TEST_F(ProcessDbFilesTest, CreateKeepsAnMdbItDidNotMake)
{
    // A file with the same base name but the .mdb extension, not made by the code under test.
    m_home.write(QStringLiteral("Model/Process/Other.mdb"), "someone's file");
    ProcessSelection other;
    const Result<void> made = files().Create_ProcessDb(other, QStringLiteral("Other"));
    // Create is refused because of the .mdb alone, since no Other.prs exists; the foreign file
    // keeps its bytes and no .prs is left behind.
    EXPECT_TRUE(made.error().is(ErrorKind::Refused));
    EXPECT_EQ(m_home.read(QStringLiteral("Model/Process/Other.mdb")), "someone's file");
    EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("Other.prs"))));
    EXPECT_FALSE(other.isOpen());
}

TEST_F(ProcessDbFilesTest, PrepareRenamesTablesNamedAfterTheFileAndAddsThePassword)
{
    const QString file = inFolder(QStringLiteral("Test1.prs"));
    makeOlder(file, QStringLiteral("Test1NT"), QStringLiteral("Test1NTB"));
    // Read-only for the owner; the test expects the file to be writable after preparing.
    QFile(file).setPermissions(QFileDevice::ReadOwner);
    // After preparing, the page is expected to be reset to 1 while the current button 5 is kept.
    m_selection.ProcPage = 7;
    m_selection.CurrentButton = 5;

    ASSERT_TRUE(files().Prepare_ProcessDb(m_selection, file).ok());
    EXPECT_EQ(m_selection.ProcDbPath, file);
    EXPECT_EQ(m_selection.ActionTable, QStringLiteral("MainNT"));
    EXPECT_EQ(m_selection.ButtonTable, QStringLiteral("MainNTB"));
    EXPECT_EQ(m_selection.ProcDbTitle, QStringLiteral("Test1"));
    EXPECT_EQ(m_selection.ProcPage, 1);
    EXPECT_EQ(m_selection.CurrentButton, 5);
    EXPECT_TRUE(QFileInfo(file).isWritable());
    // Any backup made beside the file with the suffix BAK must be gone afterwards.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("BAK")));
    {
        // Without a password the open must now fail, so preparing added the default password.
        EXPECT_FALSE(RecordDatabase::open(file).ok());
        Result<RecordDatabase> db = RecordDatabase::open(file, Password);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        EXPECT_TRUE(db->hasPassword());
        QStringList tables = db->tableNames();
        tables.sort();
        EXPECT_EQ(tables, (QStringList{QStringLiteral("MainNT"), QStringLiteral("MainNTB")}));
        // rowsOf goes through m_selection, which now points at Test1.prs, so it reads the renamed
        // button table and finds the "Old" row.
        EXPECT_EQ(rowsOf(QStringLiteral("MainNTB")).size(), 1);
    }

    // Opened again, the tables are found under their names and the password is kept.
    ProcessSelection again;
    // A fresh selection; the tables already carry their final names and the file is already
    // protected, and this second pass must still succeed.
    ASSERT_TRUE(files().Prepare_ProcessDb(again, file).ok());
    EXPECT_EQ(again.ButtonTable, QStringLiteral("MainNTB"));
    EXPECT_TRUE(RecordDatabase::open(file, Password).ok());
}

TEST_F(ProcessDbFilesTest, PrepareRefusesWhatItCannotUseAndKeepsTheSelection)
{
    // Four kinds of unusable file follow: plain text, a database without a button table, a missing
    // file, and a database held open.
    m_home.write(QStringLiteral("Model/Process/Text.prs"), "not a database at all");
    makeOlder(inFolder(QStringLiteral("Actions.prs")), QStringLiteral("ActionsNT"), {});
    const QString inUse = inFolder(QStringLiteral("InUse.prs"));
    makeOlder(inUse, QStringLiteral("MainNT"), QStringLiteral("MainNTB"));
    // Held open for the whole loop, so InUse.prs is in use while Prepare_ProcessDb tries it.
    Result<RecordDatabase> holder = RecordDatabase::open(inUse);
    ASSERT_TRUE(holder.ok());
    m_selection.ProcPage = 3;
    const QString selected = selectionText(m_selection);

    for (const char *name : {"Text.prs", "Actions.prs", "Missing.prs", "InUse.prs"}) {
        const QString file = inFolder(QLatin1String(name));
        // contentOf returns an empty array for a missing file, so Missing.prs must still not exist
        // afterwards.
        const QByteArray before = contentOf(file);
        const Result<void> prepared = files().Prepare_ProcessDb(m_selection, file);
        ASSERT_FALSE(prepared.ok()) << name;
        // The error text must name the file with native separators.
        EXPECT_TRUE(prepared.error().text.contains(QDir::toNativeSeparators(file))) << name;
        EXPECT_EQ(selectionText(m_selection), selected) << name;
        EXPECT_EQ(contentOf(file), before) << name;
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("BAK"))) << name;
    }
}

TEST_F(ProcessDbFilesTest, TheActionListAloneIsRenamedWhenItIsMissingOrNamedOtherwise)
{
    const QString file = inFolder(QStringLiteral("Test2.prs"));
    makeOlder(file, QStringLiteral("Test2NT"), {});
    // Opened directly without a password; the static functions below take the database rather than
    // a path.
    Result<RecordDatabase> db = RecordDatabase::open(file);
    ASSERT_TRUE(db.ok());

    // MainNT is missing: the table of the selection becomes MainNT.
    ProcessSelection sel;
    sel.ActionTable = QStringLiteral("Test2NT");
    // MainNT does not exist, so the table named by the selection is expected to be renamed to
    // MainNT and the selection updated to match.
    Result<Recordset> rows = ProcessDbFiles::Open_ActionTable(*db, sel);
    ASSERT_TRUE(rows.ok()) << rows.error().text.toStdString();
    EXPECT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(sel.ActionTable, QStringLiteral("MainNT"));
    EXPECT_FALSE(db->hasTable(QStringLiteral("Test2NT")));

    // The selection names a table that is gone: the definition of MainNT is found.
    sel.ActionTable = QStringLiteral("Test2NT");
    const Result<DbTableDef> def = ProcessDbFiles::actionTableDef(*db, sel);
    ASSERT_TRUE(def.ok());
    EXPECT_EQ(def->name, QStringLiteral("MainNT"));
    EXPECT_EQ(sel.ActionTable, QStringLiteral("MainNT"));
}

TEST_F(ProcessDbFilesTest, CreateProcessTableAddsTheExtensionOfAnExistingFile)
{
    const DbTableDef extra{QStringLiteral("Extra"), {DbFieldDef::integer(QStringLiteral("No"))},
                           {}};
    const QString base = inFolder(QStringLiteral("Proc"));
    // The base path has no extension; the result is expected to be the full path of the existing
    // Proc.prs, with the table added there.
    const Result<QString> made =
        ProcessDbFiles::Create_ProcessTable(m_databases, base, extra, false);
    ASSERT_TRUE(made.ok()) << made.error().text.toStdString();
    EXPECT_EQ(*made, m_selection.ProcDbPath);
    EXPECT_TRUE(openDb()->hasTable(QStringLiteral("Extra")));

    // A switch check database keeps its own extension.
    const QString check = inFolder(QStringLiteral("Keys.kch"));
    makeOlder(check, QStringLiteral("MainNT"), {});
    const Result<QString> inCheck =
        ProcessDbFiles::Create_ProcessTable(m_databases, check, extra, false);
    ASSERT_TRUE(inCheck.ok());
    EXPECT_EQ(*inCheck, check);
}

} // namespace
