/*
 * Exercises Recordset, the cursor over one table or query of a RecordDatabase: how values are
 * checked when a row is stored, which order rows come in, how moves, edits, deletes and bookmarks
 * behave, and what another handle's changes do to it. Each test gets a new database in a temporary
 * directory holding one switch table whose text fields have fixed widths. Rows go in through
 * addNew, setValue and update, and are read back by walking from moveFirst until eof. Field, table
 * and index names are matched without regard to case, so "Page", "NAME" and "tbl-ab100" reach what
 * was declared otherwise.
 */
#include "core/recorddb/recorddatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dberrortext.h"

using namespace tavrel;
using namespace tavrel::dbtest;

namespace {

// The switch table of a switch check database.
DbTableDef switchTable()
{
    // The widths are limits checked at update: page holds 1 character, address 2, data 5, name 30.
    // AddrSort names its key "Address" though the field is declared "address", which works because
    // names match without regard to case.
    return {QStringLiteral("tbl-AB100"),
            {DbFieldDef::integer(QStringLiteral("No")),
             DbFieldDef::text(QStringLiteral("page"), 1),
             DbFieldDef::text(QStringLiteral("address"), 2),
             DbFieldDef::text(QStringLiteral("data"), 5),
             DbFieldDef::text(QStringLiteral("name"), 30)},
            {{QStringLiteral("AddrSort"), QStringLiteral("Address")},
             {QStringLiteral("NoSort"), QStringLiteral("No")}}};
}

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("AB100.kch"));
        // Password comes from the dbtest namespace, the same one
        // BookmarksFindTheirRowsAfterReopening opens the file with again.
        Result<RecordDatabase> db = RecordDatabase::create(m_path, Password);
        ASSERT_TRUE(db.ok()) << describe(db.error());
        m_db = *db;
        ASSERT_TRUE(m_db.createTable(switchTable()).ok());
    }

    Recordset table(const QString &index = {})
    {
        // An empty index name gives rows in stored order, which is insertion order.
        Result<Recordset> rs = m_db.openTable(QStringLiteral("tbl-AB100"), index);
        EXPECT_TRUE(rs.ok()) << describe(rs.error());
        // On failure the expectation is already recorded; an empty Recordset lets the calling test
        // carry on instead of dereferencing a failed Result.
        return rs.ok() ? std::move(*rs) : Recordset();
    }

    /// Appends keys given as (No, address, name).
    void addKeys(const QList<std::tuple<int, QString, QString>> &keys)
    {
        Recordset rs = table();
        // Page is always "2", which fits its one character; data is never set, so every row has no
        // value there, which the IsNull dynaset case relies on.
        for (const auto &[no, address, name] : keys) {
            ASSERT_TRUE(rs.addNew().ok());
            rs.setValue(QStringLiteral("No"), no);
            rs.setValue(QStringLiteral("Page"), QStringLiteral("2"));
            rs.setValue(QStringLiteral("Address"), address);
            rs.setValue(QStringLiteral("Name"), name);
            const Result<void> error = rs.update();
            ASSERT_TRUE(error.ok()) << describe(error);
        }
    }

    static QStringList names(Recordset &rs)
    {
        QStringList out;
        // moveFirst fails with NoCurrentRecord on an empty set, and the empty list is returned
        // then; otherwise the walk always starts from the first row, whatever the cursor was on,
        // and ends when moveNext passes the last row.
        if (!rs.moveFirst())
            return out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("name"));
        return out;
    }

    QTemporaryDir m_dir;
    QString m_path;
    RecordDatabase m_db;
};

} // namespace

TEST_F(RecordsetTest, FieldValuesAreCheckedWhenTheRowIsStored)
{
    // expected is the engine code update must give; stored is what reads back when update
    // succeeds, where a null QVariant (no value) is kept apart from an empty string.
    struct Case {
        const char *field;
        QVariant value;
        int expected;
        QVariant stored;
    };
    const QString thirty(30, QLatin1Char('x'));
    // Width counts characters: thirty U+30AD pass exactly like thirty ASCII letters, although each
    // takes three bytes in UTF-8.
    const QString wide = QString(30, QChar(0x30AD)); // katakana: one character each
    // Traced cases: No holds -32768 to 32767, so one step past either end overflows; text for No
    // is trimmed first (" 12 " stores 12), while "12a" and empty text are no number; 2.5 is stored
    // as 2; 42 given to name is stored as the text "42"; a null value stays null in either field
    // type.
    const Case cases[] = {
        {"name", thirty, dberr::None, thirty},
        {"name", thirty + QLatin1Char('x'), dberr::FieldTooSmall, {}},
        {"name", wide, dberr::None, wide},
        {"page", QStringLiteral("1A"), dberr::FieldTooSmall, {}},
        {"name", QString(), dberr::None, QString()},
        {"name", 42, dberr::None, QStringLiteral("42")},
        {"name", QVariant(), dberr::None, QVariant()},
        {"No", 32767, dberr::None, 32767},
        {"No", -32768, dberr::None, -32768},
        {"No", 32768, dberr::NumericOverflow, {}},
        {"No", -32769, dberr::NumericOverflow, {}},
        {"No", QStringLiteral(" 12 "), dberr::None, 12},
        {"No", QStringLiteral("12a"), dberr::ConversionError, {}},
        {"No", QString(), dberr::ConversionError, {}},
        {"No", 2.5, dberr::None, 2},
        {"No", 1e9, dberr::NumericOverflow, {}},
        {"No", QVariant(), dberr::None, QVariant()},
    };
    for (const Case &c : cases) {
        Recordset rs = table();
        const QString field = QString::fromLatin1(c.field);
        ASSERT_TRUE(rs.addNew().ok());
        ASSERT_TRUE(rs.setValue(field, c.value).ok());
        const Result<void> error = rs.update();
        // A successful Result reports dberr::None, so one comparison covers the accepted and the
        // refused cases.
        EXPECT_EQ(error.engineCode(), c.expected)
            << c.field << " " << c.value.toString().toStdString();
        // !error is the refused case: its text must name the field the value was meant for.
        if (!error) {
            EXPECT_TRUE(error.error().text.contains(field, Qt::CaseInsensitive))
                << describe(error);
            // The buffer stays for another try, as when a long title is cut and stored again.
            EXPECT_EQ(rs.editMode(), Recordset::EditMode::AddNew);
            rs.cancelUpdate();
            continue;
        }
        // addNew and update leave the cursor where it was, so the new row is reached through the
        // bookmark lastModified gives.
        ASSERT_TRUE(rs.setBookmark(rs.lastModified()).ok());
        const QVariant stored = *rs.value(field);
        EXPECT_EQ(stored, c.stored) << c.field << " " << c.value.toString().toStdString();
        // The isNull check keeps an empty string from passing for no value and the other way
        // round.
        EXPECT_EQ(stored.isNull(), c.stored.isNull()) << c.field;
    }
}

TEST_F(RecordsetTest, TooLongTextCanBeCutAndStoredAgain)
{
    Recordset rs = table();
    ASSERT_TRUE(rs.addNew().ok());
    rs.setValue(QStringLiteral("No"), 1);
    rs.setValue(QStringLiteral("name"), QString(31, QLatin1Char('k')));
    // The refused update keeps the buffer, so No is still set and only name has to be given again.
    EXPECT_EQ(rs.update().engineCode(), dberr::FieldTooSmall);
    rs.setValue(QStringLiteral("name"), QString(30, QLatin1Char('k')));
    EXPECT_TRUE(rs.update().ok());
    // One row only: the refused update stored nothing.
    EXPECT_EQ(rs.recordCount(), 1);
    // A freshly opened table stands on its first row, so text reads it without a move.
    EXPECT_EQ(table().text(QStringLiteral("name")), QString(30, QLatin1Char('k')));
}

TEST_F(RecordsetTest, StoredOrderIsInsertionOrderAndIndexesSort)
{
    // Keys chosen so each order differs: by No it is play, stop, rec, menu; by address "10" comes
    // before "a0" and "A0", which tie without regard to case, and those before "B0".
    addKeys({{3, QStringLiteral("B0"), QStringLiteral("rec")},
             {1, QStringLiteral("a0"), QStringLiteral("play")},
             {2, QStringLiteral("A0"), QStringLiteral("stop")},
             {4, QStringLiteral("10"), QStringLiteral("menu")}});
    Recordset stored = table();
    EXPECT_EQ(names(stored), (QStringList{"rec", "play", "stop", "menu"}));

    // The index name matches without regard to case, and index() gives it back as declared.
    Recordset byNo = table(QStringLiteral("nosort"));
    EXPECT_EQ(byNo.index(), QStringLiteral("NoSort"));
    EXPECT_EQ(names(byNo), (QStringList{"play", "stop", "rec", "menu"}));

    // Texts sort without regard to case; equal keys keep their stored order.
    Recordset byAddress = table(QStringLiteral("AddrSort"));
    EXPECT_EQ(names(byAddress), (QStringList{"menu", "play", "stop", "rec"}));
    // An empty name returns the same recordset to stored order.
    ASSERT_TRUE(byAddress.setIndex(QString()).ok());
    EXPECT_EQ(names(byAddress), (QStringList{"rec", "play", "stop", "menu"}));
    // DataSort is not one of the two declared indexes.
    EXPECT_EQ(byAddress.setIndex(QStringLiteral("DataSort")).engineCode(), dberr::NotAnIndex);

    // Rows deleted and appended again go to the end, as the regrouping by address relies on.
    ASSERT_TRUE(stored.moveFirst().ok());
    // The first stored row is "rec"; it is appended again with only its name set.
    ASSERT_TRUE(stored.deleteRecord().ok());
    ASSERT_TRUE(stored.addNew().ok());
    stored.setValue(QStringLiteral("name"), QStringLiteral("rec"));
    ASSERT_TRUE(stored.update().ok());
    Recordset again = table();
    // The appended row comes after "menu" rather than taking the place it was deleted from.
    EXPECT_EQ(names(again), (QStringList{"play", "stop", "menu", "rec"}));
}

TEST_F(RecordsetTest, MovesEofBofAndRecordCount)
{
    Recordset empty = table();
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    // Each of the four moves is called through a member pointer and must fail the same way on an
    // empty set.
    for (auto move : {&Recordset::moveFirst, &Recordset::moveLast, &Recordset::moveNext,
                      &Recordset::movePrevious})
        EXPECT_EQ((empty.*move)().engineCode(), dberr::NoCurrentRecord);
    EXPECT_EQ(empty.value(QStringLiteral("No")).engineCode(), dberr::NoCurrentRecord);
    EXPECT_EQ(empty.edit().engineCode(), dberr::NoCurrentRecord);

    addKeys({{1, "10", "a"}, {2, "11", "b"}, {3, "12", "c"}});
    Recordset rs = table();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("a"));
    EXPECT_EQ(rs.value(QStringLiteral("Nom")).engineCode(), dberr::ItemNotFound);
    // From the first row one movePrevious succeeds and lands on bof; only a second move past it
    // fails, and the same holds for moveNext past the last row.
    ASSERT_TRUE(rs.movePrevious().ok());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.movePrevious().engineCode(), dberr::NoCurrentRecord);
    ASSERT_TRUE(rs.moveLast().ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("c"));
    // Positions count from zero: the third of three rows is at 2.
    EXPECT_EQ(rs.absolutePosition(), 2);
    ASSERT_TRUE(rs.moveNext().ok());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.moveNext().engineCode(), dberr::NoCurrentRecord);
    // From eof a single movePrevious returns to the last row.
    ASSERT_TRUE(rs.movePrevious().ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("c"));
    ASSERT_TRUE(rs.setAbsolutePosition(1).ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("b"));
    // Valid positions are 0 to recordCount() - 1, so 3 is out of range with three rows.
    EXPECT_EQ(rs.setAbsolutePosition(3).engineCode(), dberr::InvalidArgument);
}

TEST_F(RecordsetTest, DeletingWhileWalkingVisitsEveryRow)
{
    addKeys({{1, "10", "a"}, {2, "11", "b"}, {3, "12", "c"}, {4, "13", "d"}});
    Recordset rs = table();
    // Delete every second row, walking forward.
    bool drop = false;
    while (!rs.eof()) {
        if (drop) {
            ASSERT_TRUE(rs.deleteRecord().ok());
            // After deleteRecord the cursor stays on the deleted row; reading or deleting it again
            // gives RecordDeleted until it moves, and moveNext from there reaches the following
            // row, so no row is skipped.
            EXPECT_EQ(rs.value(QStringLiteral("name")).engineCode(), dberr::RecordDeleted);
            EXPECT_EQ(rs.deleteRecord().engineCode(), dberr::RecordDeleted);
        }
        drop = !drop;
        ASSERT_TRUE(rs.moveNext().ok());
    }
    EXPECT_EQ(rs.recordCount(), 2);
    // The cursor stands at eof after the loop; names moves to the first row itself.
    EXPECT_EQ(names(rs), (QStringList{"a", "c"}));

    // Deleting the whole table the usual way.
    ASSERT_TRUE(rs.moveFirst().ok());
    while (!rs.eof()) {
        ASSERT_TRUE(rs.deleteRecord().ok());
        // Delete then moveNext is enough: moving on from a deleted row reaches the next one.
        ASSERT_TRUE(rs.moveNext().ok());
    }
    EXPECT_EQ(rs.recordCount(), 0);
    // A new handle sees the table empty too, so each delete is stored at once.
    EXPECT_EQ(table().recordCount(), 0);
}

TEST_F(RecordsetTest, EditAndAddNewKeepTheCurrentRow)
{
    addKeys({{1, "10", "a"}, {2, "11", "b"}});
    Recordset rs = table();
    // Outside edit and addNew there is no buffer, so setValue and update are both refused with
    // UpdateWithoutEdit.
    EXPECT_EQ(rs.setValue(QStringLiteral("name"), QStringLiteral("z")).engineCode(),
              dberr::UpdateWithoutEdit);
    EXPECT_EQ(rs.update().engineCode(), dberr::UpdateWithoutEdit);

    ASSERT_TRUE(rs.edit().ok());
    rs.setValue(QStringLiteral("NAME"), QStringLiteral("a2"));
    // While editing, text reads the buffer, not the stored row.
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("a2")); // the buffer
    ASSERT_TRUE(rs.update().ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("a2"));
    // After update the cursor stays on the edited row, whose bookmark is the last modified one.
    EXPECT_EQ(rs.lastModified(), *rs.bookmark());

    ASSERT_TRUE(rs.addNew().ok());
    rs.setValue(QStringLiteral("name"), QStringLiteral("c"));
    ASSERT_TRUE(rs.update().ok());
    // After addNew and update the cursor is back on the row it stood on before, "a2".
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("a2"));
    EXPECT_EQ(rs.recordCount(), 3);
    ASSERT_TRUE(rs.setBookmark(rs.lastModified()).ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("c"));
    // Fields not given in a new row have no value.
    EXPECT_TRUE(rs.value(QStringLiteral("No"))->isNull());

    // Moving away drops an edit that was not stored.
    ASSERT_TRUE(rs.moveFirst().ok());
    ASSERT_TRUE(rs.edit().ok());
    rs.setValue(QStringLiteral("name"), QStringLiteral("lost"));
    ASSERT_TRUE(rs.moveNext().ok());
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    // Only the stored edit "a2" is in the file; "lost" went with the move.
    EXPECT_EQ(names(rs), (QStringList{"a2", "b", "c"}));
}

TEST_F(RecordsetTest, BookmarksFindTheirRowsAfterReopening)
{
    addKeys({{1, "10", "a"}, {2, "11", "b"}, {3, "12", "c"}});
    // A bookmark is a number kept with the row, so it stays valid under another index and after
    // the file is closed and opened again.
    qint64 mark = 0;
    {
        // Under NoSort the row before the last is "b".
        Recordset rs = table(QStringLiteral("NoSort"));
        ASSERT_TRUE(rs.moveLast().ok());
        ASSERT_TRUE(rs.movePrevious().ok());
        mark = *rs.bookmark();
    }
    m_db.close();
    // Closing the only handle leaves the file open nowhere in this process.
    EXPECT_FALSE(RecordDatabase::isOpenInProcess(m_path));

    Result<RecordDatabase> db = RecordDatabase::open(m_path, Password);
    ASSERT_TRUE(db.ok());
    // A bookmark taken under NoSort is used on a stored-order recordset opened with the name in
    // another case.
    Recordset rs = *db->openTable(QStringLiteral("tbl-ab100"));
    ASSERT_TRUE(rs.setBookmark(mark).ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("b"));
    ASSERT_TRUE(rs.moveNext().ok());
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("c"));

    // A deleted row's bookmark is not valid any more, and its number is not given out again.
    ASSERT_TRUE(rs.setBookmark(mark).ok());
    ASSERT_TRUE(rs.deleteRecord().ok());
    // The deleted row's bookmark now fails, even from the recordset that deleted it.
    EXPECT_EQ(rs.setBookmark(mark).engineCode(), dberr::InvalidBookmark);
    ASSERT_TRUE(rs.moveLast().ok());
    ASSERT_TRUE(rs.deleteRecord().ok());
    ASSERT_TRUE(rs.addNew().ok());
    ASSERT_TRUE(rs.update().ok());
    // After "c" is deleted too, the new empty row must get a number above mark + 1: numbers of
    // deleted rows are not reused.
    EXPECT_GT(rs.lastModified(), mark + 1);
    Recordset fresh = *db->openTable(QStringLiteral("tbl-AB100"));
    EXPECT_EQ(fresh.setBookmark(mark).engineCode(), dberr::InvalidBookmark);
}

TEST_F(RecordsetTest, DynasetsFilterAndSortWithBoundValues)
{
    // Four rows whose addresses tie on "10" and differ in case on "2a", for the filter and sort
    // cases below.
    addKeys({{4, "10", "rec"}, {1, "20", "play"}, {3, "10", "stop"}, {2, "2a", "menu"}});
    struct Case {
        const char *what;
        DbQuery query;
        QStringList expected;
    };
    // The table name in mixed case must still be found. Traced cases: 2 <= No < 4 keeps menu (2)
    // and stop (3), sorted by No descending as stop, menu, with "4" given as text yet compared as
    // a number; address ascending then No descending gives rec (10, 4), stop (10, 3), play (20),
    // menu (2a).
    const QString t = QStringLiteral("TBL-ab100");
    const Case cases[] = {
        {"text equal, other case",
         {t, {{QStringLiteral("Address"), DbCompare::Equal, QStringLiteral("2A")}}, {}},
         {"menu"}},
        {"integer range, sorted descending",
         {t,
          {{QStringLiteral("No"), DbCompare::GreaterOrEqual, 2},
           {QStringLiteral("No"), DbCompare::Less, QStringLiteral("4")}},
          {{QStringLiteral("No"), false}}},
         {"stop", "menu"}},
        {"two sort keys",
         {t, {}, {{QStringLiteral("address"), true}, {QStringLiteral("No"), false}}},
         {"rec", "stop", "play", "menu"}},
        {"a value that looks like SQL stays a value",
         {t, {{QStringLiteral("address"), DbCompare::NotEqual, QStringLiteral("x' OR '1'='1")}},
          {}},
         {"rec", "play", "stop", "menu"}},
        {"a value that looks like SQL matches nothing",
         {t, {{QStringLiteral("address"), DbCompare::Equal, QStringLiteral("10' OR '1'='1")}},
          {}},
         {}},
        {"null test", {t, {{QStringLiteral("data"), DbCompare::IsNull, {}}}, {}},
         {"rec", "play", "stop", "menu"}},
    };
    for (const Case &c : cases) {
        Result<Recordset> rs = m_db.openDynaset(c.query);
        ASSERT_TRUE(rs.ok()) << c.what << ": " << describe(rs.error());
        EXPECT_EQ(rs->type(), Recordset::Type::Dynaset);
        EXPECT_EQ(rs->recordCount(), c.expected.size()) << c.what;
        EXPECT_EQ(names(*rs), c.expected) << c.what;
    }
    // An unknown field in a condition gives ItemNotFound, an unknown table TableNotFound.
    EXPECT_EQ(m_db.openDynaset({t, {{QStringLiteral("Nope"), DbCompare::Equal, 1}}, {}})
                  .engineCode(),
              dberr::ItemNotFound);
    EXPECT_EQ(m_db.openDynaset({QStringLiteral("Work"), {}, {}}).engineCode(),
              dberr::TableNotFound);
    Result<Recordset> dynaset = m_db.openDynaset({t, {}, {}});
    // A dynaset has its order from the query, so setIndex is refused with NotSupported.
    EXPECT_EQ(dynaset->setIndex(QStringLiteral("NoSort")).engineCode(), dberr::NotSupported);
}

TEST_F(RecordsetTest, RowsChangedThroughAnotherHandleAreSeenOnMoving)
{
    addKeys({{1, "10", "a"}, {2, "11", "b"}, {3, "12", "c"}});
    // Two independent recordsets on one table; the reader stays on the first row while the writer
    // works.
    Recordset reader = table();
    Recordset writer = table();
    // The writer steps to "b" and deletes it, then to "c" and changes its name.
    ASSERT_TRUE(writer.moveNext().ok());
    ASSERT_TRUE(writer.deleteRecord().ok());
    ASSERT_TRUE(writer.moveNext().ok());
    ASSERT_TRUE(writer.edit().ok());
    writer.setValue(QStringLiteral("name"), QStringLiteral("c2"));
    ASSERT_TRUE(writer.update().ok());

    // The reader steps over the deleted row and reads the changed one fresh.
    EXPECT_EQ(names(reader), (QStringList{"a", "c2"}));
    EXPECT_EQ(reader.recordCount(), 2);

    // A dropped table leaves the recordset with nothing to read, and no crash.
    m_db.dropTable(QStringLiteral("tbl-AB100"));
    // After the drop moveFirst succeeds yet finds no rows; only requery reports the missing table.
    EXPECT_EQ(reader.moveFirst().engineCode(), dberr::None);
    EXPECT_TRUE(reader.eof());
    EXPECT_EQ(reader.requery().engineCode(), dberr::TableNotFound);
}
