/*
 * Tests the files behind sequence databases: creating a new one in the model's AutoAdj folder,
 * opening a model's default one, and preparing a chosen file. All three go through files() from
 * the fixture and fill a SequenceSelection. The tests expect m_selection to hold Seq.adb with a
 * Main table already, and several of them rely on that file. On success the path, table and
 * display name are set and StartPage goes back to 1. On failure the selection is left closed with
 * an empty table and display name, and the files on disk are unchanged.
 */
#include "core/adjust/sequencedbfiles.h"

#include "core/recorddb/dberror.h"

#include "sequencedbfixture.h"

#include <QDir>
#include <QFileInfo>

using namespace tavrel;
using namespace tavrel::adjusttest;

namespace {

class SequenceDbFilesTest : public SequenceDbTest {
protected:
    // Names are appended straight to folder(), so it ends with a separator. autoAdj("Seq.adb")
    // must equal the path the fixture's selection holds.
    QString autoAdj(const QString &file) const { return folder() + file; }

    /// Makes a database file with one table of the sequence fields named table.
    void makeLegacy(const QString &file, const QString &table, const QString &password) const
    {
        // An ASSERT failing in this void helper returns only from the helper, so the calling test
        // goes on.
        Result<RecordDatabase> db = RecordDatabase::create(file, password);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        ASSERT_TRUE(db->createTable(sequencedb::tableDef(table)).ok());
        Result<Recordset> rows = db->openTable(table);
        ASSERT_TRUE(rows->addNew().ok());
        // The step's Comment "old" is what the Prepare test reads back after the table is renamed.
        ASSERT_TRUE(sequencedb::writeStep(*rows, step(3, 1, QStringLiteral("old"))).ok());
        ASSERT_TRUE(rows->update().ok());
    }
};

TEST_F(SequenceDbFilesTest, CreateMakesAProtectedDatabaseWithMainAndOpensIt)
{
    // A new database is an .adb file. No .mdb is made beside it.
    EXPECT_EQ(m_selection.DbPath, autoAdj(QStringLiteral("Seq.adb")));
    EXPECT_EQ(m_selection.SequenceTable, QStringLiteral("Main"));
    EXPECT_EQ(m_selection.DbDisplayName, QStringLiteral("Seq"));
    EXPECT_FALSE(QFileInfo::exists(autoAdj(QStringLiteral("Seq.mdb"))));

    // The file is protected: a wrong password is refused and the fixture's Password opens it. Main
    // has the sequence fields and one index, NoSort.
    EXPECT_FALSE(RecordDatabase::open(m_selection.DbPath, QStringLiteral("wrong")).ok());
    Result<RecordDatabase> db = RecordDatabase::open(m_selection.DbPath, Password);
    ASSERT_TRUE(db.ok());
    EXPECT_TRUE(db->hasPassword());
    const Result<DbTableDef> main = db->tableDef(QStringLiteral("Main"));
    ASSERT_TRUE(main.ok());
    EXPECT_EQ(main->fields, sequencedb::fields());
    ASSERT_EQ(main->indexes.size(), 1);
    EXPECT_EQ(main->indexes.first().name, QStringLiteral("NoSort"));
}

TEST_F(SequenceDbFilesTest, CreateUsesThePasswordOfTavrelIni)
{
    // A Password entry under [Database] in Tavrel.ini takes the place of the default password for
    // new databases.
    m_home.write(QStringLiteral("Tavrel.ini"), "[Database]\r\nPassword=other\r\n");
    SequenceSelection sel;
    ASSERT_TRUE(files().Create_SequenceDb(sel, QStringLiteral("Other")).ok());
    EXPECT_FALSE(RecordDatabase::open(sel.DbPath, Password).ok());
    EXPECT_TRUE(RecordDatabase::open(sel.DbPath, QStringLiteral("other")).ok());
}

TEST_F(SequenceDbFilesTest, CreateRefusesAnExistingFileAndLeavesItAlone)
{
    const QByteArray before = contentOf(m_selection.DbPath);
    SequenceSelection other;
    // Creating a name that already exists is refused, with the engine code FileExists. The other
    // selection stays closed and the existing file stays byte for byte the same.
    const Result<void> made = files().Create_SequenceDb(other, QStringLiteral("Seq"));
    // Refused: the screen asks for another name (3107, title 3108).
    EXPECT_TRUE(made.error().is(ErrorKind::Refused));
    EXPECT_EQ(made.engineCode(), dberr::FileExists);
    EXPECT_FALSE(other.isOpen());
    EXPECT_EQ(contentOf(m_selection.DbPath), before);
}

TEST_F(SequenceDbFilesTest, CreateKeepsAnMdbItDidNotMake)
{
    // An existing Other.mdb blocks Other.adb: creation is refused, the .mdb keeps its content and
    // no .adb appears.
    m_home.write(QStringLiteral("Model/AutoAdj/Other.mdb"), "someone's file");
    SequenceSelection other;
    EXPECT_TRUE(files().Create_SequenceDb(other, QStringLiteral("Other")).error().is(
        ErrorKind::Refused));
    EXPECT_EQ(m_home.read(QStringLiteral("Model/AutoAdj/Other.mdb")), "someone's file");
    EXPECT_FALSE(QFileInfo::exists(autoAdj(QStringLiteral("Other.adb"))));
}

TEST_F(SequenceDbFilesTest, CreateTakesOnlyAPlainName)
{
    // Empty names, "..", names with either slash and a drive prefix are all refused. Afterwards
    // the folder still holds only Seq.adb and nothing reaches the model root.
    for (const char *name : {"", "..", "../Escaped", "sub/Seq2", "C:Seq", "a\\b"}) {
        SequenceSelection other;
        const Result<void> made = files().Create_SequenceDb(other, QLatin1String(name));
        EXPECT_TRUE(made.error().is(ErrorKind::Refused)) << name;
        EXPECT_FALSE(other.isOpen());
    }
    EXPECT_FALSE(QFileInfo::exists(modelRoot() + QStringLiteral("Escaped.adb")));
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Seq.adb")});
}

TEST_F(SequenceDbFilesTest, CreateMakesAMissingAutoAdjFolder)
{
    // Create makes the AutoAdj folder again when it is gone.
    QDir(folder()).removeRecursively();
    SequenceSelection fresh;
    ASSERT_TRUE(files().Create_SequenceDb(fresh, QStringLiteral("Again")).ok());
    EXPECT_TRUE(QFileInfo(fresh.DbPath).isFile());
}

TEST_F(SequenceDbFilesTest, DefaultOpenPrefersTheModelTableThenMain)
{
    // Seq.adb has Main only.
    SequenceSelection sel;
    // StartPage is set to 7 to show that a successful open resets it to 1.
    sel.StartPage = 7;
    ASSERT_TRUE(files().openDefault(sel, QStringLiteral("Seq")).ok());
    EXPECT_EQ(sel.DbPath, m_selection.DbPath);
    EXPECT_EQ(sel.SequenceTable, QStringLiteral("Main"));
    EXPECT_EQ(sel.DbDisplayName, QStringLiteral("Seq"));
    EXPECT_EQ(sel.StartPage, 1);

    // An older database keeps its sequences in a table named after the model.
    makeLegacy(autoAdj(QStringLiteral("VC-A100.adb")), QStringLiteral("VC-A100"), Password);
    {
        Result<RecordDatabase> db =
            RecordDatabase::open(autoAdj(QStringLiteral("VC-A100.adb")), Password);
        ASSERT_TRUE(db->createTable(sequencedb::tableDef(QStringLiteral("Main"))).ok());
    }
    ASSERT_TRUE(files().openDefault(sel, QStringLiteral("VC-A100")).ok());
    EXPECT_EQ(sel.SequenceTable, QStringLiteral("VC-A100"));
    EXPECT_EQ(sel.DbDisplayName, QStringLiteral("VC-A100"));
}

TEST_F(SequenceDbFilesTest, DefaultOpenLeavesNoneOpenWhenNothingFits)
{
    makeLegacy(autoAdj(QStringLiteral("Odd.adb")), QStringLiteral("Something"), Password);
    makeLegacy(autoAdj(QStringLiteral("Locked.adb")), QStringLiteral("Locked"),
               QStringLiteral("other password"));
    m_home.write(QStringLiteral("Model/AutoAdj/Text.adb"), "no database at all");
    // The model names cover a missing file, a file without a fitting table, a wrong password, a
    // file that is no database, an empty name and a relative path. Each starts from a copy of the
    // open m_selection and must leave it closed and cleared.
    for (const char *model : {"Missing", "Odd", "Locked", "Text", "", "../AutoAdj/Seq"}) {
        SequenceSelection sel = m_selection;
        EXPECT_FALSE(files().openDefault(sel, QLatin1String(model)).ok()) << model;
        EXPECT_FALSE(sel.isOpen()) << model;
        EXPECT_TRUE(sel.SequenceTable.isEmpty());
        EXPECT_TRUE(sel.DbDisplayName.isEmpty());
    }
}

TEST_F(SequenceDbFilesTest, PrepareRenamesTheLegacyTableAndSetsThePassword)
{
    const QString file = autoAdj(QStringLiteral("Legacy.adb"));
    // An empty password makes the file unprotected, so any password opens it.
    makeLegacy(file, QStringLiteral("Legacy"), QString());
    ASSERT_TRUE(RecordDatabase::open(file, QStringLiteral("anything")).ok()); // unprotected

    SequenceSelection sel;
    sel.StartPage = 5;
    // Prepare renames the legacy table to Main, protects the file with Password and leaves no
    // "BAK" file next to it. The one stored record survives.
    ASSERT_TRUE(files().Prepare_SequenceDb(sel, file).ok());
    EXPECT_EQ(sel.DbPath, file);
    EXPECT_EQ(sel.SequenceTable, QStringLiteral("Main"));
    EXPECT_EQ(sel.DbDisplayName, QStringLiteral("Legacy"));
    EXPECT_EQ(sel.StartPage, 1);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("BAK")));

    EXPECT_FALSE(RecordDatabase::open(file, QStringLiteral("anything")).ok());
    {
        Result<RecordDatabase> db = RecordDatabase::open(file, Password);
        ASSERT_TRUE(db.ok());
        EXPECT_EQ(db->tableNames(), QStringList{QStringLiteral("Main")});
        Result<Recordset> rows = db->openTable(QStringLiteral("Main"));
        ASSERT_EQ(rows->recordCount(), 1);
        EXPECT_EQ(rows->text(QStringLiteral("Comment")), QStringLiteral("old"));
    }

    // A second open finds Main directly.
    SequenceSelection again;
    ASSERT_TRUE(files().Prepare_SequenceDb(again, file).ok());
    EXPECT_EQ(again.SequenceTable, QStringLiteral("Main"));
}

TEST_F(SequenceDbFilesTest, PrepareMakesAReadOnlyFileWritable)
{
    const QString file = autoAdj(QStringLiteral("Kept.adb"));
    makeLegacy(file, QStringLiteral("Main"), Password);
    // The file is set to read-only for its owner, and Prepare must leave it writable.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    SequenceSelection sel;
    ASSERT_TRUE(files().Prepare_SequenceDb(sel, file).ok());
    EXPECT_TRUE(QFileInfo(file).isWritable());
}

TEST_F(SequenceDbFilesTest, PrepareRefusesAFileThatIsNoSequenceDatabaseByName)
{
    const QString other = autoAdj(QStringLiteral("Other.adb"));
    {
        Result<RecordDatabase> db = RecordDatabase::create(other, QString());
        ASSERT_TRUE(db->createTable({QStringLiteral("Keys"),
                                     {DbFieldDef::integer(QStringLiteral("No"))}, {}})
                        .ok());
    }
    const QString half = autoAdj(QStringLiteral("Half.adb"));
    {
        Result<RecordDatabase> db = RecordDatabase::create(half, QString());
        DbTableDef def = sequencedb::tableDef(QStringLiteral("Main"));
        // Dropping the last field leaves a Main table that no longer has every sequence field, so
        // it is no sequence database.
        def.fields.removeLast();
        ASSERT_TRUE(db->createTable(def).ok());
    }
    m_home.write(QStringLiteral("Model/AutoAdj/Text.adb"), "no database at all");
    const QString text = autoAdj(QStringLiteral("Text.adb"));

    // The list also holds a missing file and the folder itself. contentOf compares before and
    // after, and each error begins with the path in native separators.
    for (const QString &file : {other, half, text, autoAdj(QStringLiteral("Gone.adb")),
                                folder()}) {
        const QByteArray before = contentOf(file);
        SequenceSelection sel = m_selection;
        const Result<void> prepared = files().Prepare_SequenceDb(sel, file);
        EXPECT_FALSE(prepared.ok()) << file.toStdString();
        EXPECT_FALSE(sel.isOpen());
        EXPECT_TRUE(prepared.error().text.startsWith(QDir::toNativeSeparators(file)
                                                     + QStringLiteral(" is no adjustment ")))
            << prepared.error().text.toStdString();
        EXPECT_EQ(contentOf(file), before);
    }
    // Still unprotected: nothing was done to it.
    EXPECT_TRUE(RecordDatabase::open(other, QStringLiteral("anything")).ok());
}

} // namespace
