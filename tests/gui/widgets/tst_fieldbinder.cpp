/*
 * Tests that FieldBinder keeps a line edit in step with one field of the model's current row, and
 * writes typed text back to the record database. init builds a fresh database file in a temporary
 * directory with a Steps table of two rows: No 1 with Cmd "rec", and No 2 with a null Cmd. It then
 * opens an editable RecordTableModel over that table, and cleanup takes all of it down again. Each
 * test binds a Screen's box, drives keys and focus, and then checks three things: writes counted
 * through the model's dataChanged signal, the text left in the box, and what stored() reads
 * straight from the table.
 */
#include "core/recorddb/dberror.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recordtablemodel.h"
#include "gui/widgets/fieldbinder.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace tavrel;

// Needed so SaveRules can be a QTest data column and a QFETCH target in savesOnTheScreensRules.
Q_DECLARE_METATYPE(FieldBinder::SaveRules)

namespace {

// A screen with an edit box bound to the command of a sequence step, and a second box to
// take the focus.
struct Screen {
    QWidget window;
    // The bound edit box; the Screen's window owns it and the other box through parenting.
    QLineEdit *box = new QLineEdit(&window);
    // Exists only so the focus has somewhere to go, which is how the tests make the box lose the
    // focus.
    QLineEdit *other = new QLineEdit(&window);

    Screen()
    {
        // Parenting the layout on the window installs it there, so no pointer needs to be kept.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
    }
};

} // namespace

class TestFieldBinder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheFieldOfTheCurrentRow();
    void savesOnTheScreensRules_data();
    void savesOnTheScreensRules();
    void aRefusedValueIsReportedAndTheStoredOneShown_data();
    void aRefusedValueIsReportedAndTheStoredOneShown();
    void aHandlerThatTakesTheFocusStartsNoSecondSave();
    void theScreensRuleShapesTheTextBeforeItIsWritten();

private:
    /// Command of every row as the file holds them.
    QStringList stored(const QString &field = QStringLiteral("Cmd"));
    // Shows the window and waits until it is active, since the focus moves in the tests depend on
    // an active window; a failed QVERIFY here returns only from this helper.
    void show(Screen &screen);

    // Held by pointer so init can make a new directory for each test and cleanup can remove it
    // after the database is closed.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordDatabase m_db;
    std::unique_ptr<RecordTableModel> m_model;
};

void TestFieldBinder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Result<RecordDatabase> db = RecordDatabase::create(m_dir->filePath(QStringLiteral("S.adb")));
    QVERIFY(db);
    m_db = *db;
    // Cmd is text of width 4, so "abcde" and "toolong" are refused later; No is the integer field
    // the range and conversion cases write to.
    QVERIFY(m_db.createTable({QStringLiteral("Steps"),
                              {DbFieldDef::integer(QStringLiteral("No")),
                               DbFieldDef::text(QStringLiteral("Cmd"), 4)},
                              {}}));
    Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
    QVERIFY(rs);
    // Row 2 has a null Cmd, which the box must show as empty text.
    const QList<std::pair<int, QVariant>> rows{{1, QStringLiteral("rec")}, {2, QVariant()}};
    for (const auto &[no, cmd] : rows) {
        rs->addNew();
        rs->setValue(QStringLiteral("No"), no);
        rs->setValue(QStringLiteral("Cmd"), cmd);
        QVERIFY(rs->update());
    }
    // The model is set up after the rows are written, so it starts with both rows and row 0
    // current.
    m_model = std::make_unique<RecordTableModel>();
    QVERIFY(m_model->setSource(m_db, QStringLiteral("Steps"), RecordTableModel::Access::Editable));
}

void TestFieldBinder::cleanup()
{
    // Teardown runs in the reverse order of init: the model over the database, then the database,
    // then the directory holding its file.
    m_model.reset();
    m_db.close();
    m_dir.reset();
}

// Opens a new recordset on each call and never goes through the model, so it shows what the file
// really holds; if the table cannot be opened, the list is empty.
QStringList TestFieldBinder::stored(const QString &field)
{
    QStringList out;
    Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
    for (; rs && rs->hasCurrent(); rs->moveNext())
        out << rs->text(field);
    return out;
}

void TestFieldBinder::show(Screen &screen)
{
    screen.window.show();
    QApplication::setActiveWindow(&screen.window);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
}

void TestFieldBinder::showsTheFieldOfTheCurrentRow()
{
    Screen screen;
    // The field is named in lower case while the table defines Cmd, and the first QCOMPARE expects
    // the binding still to find "rec".
    FieldBinder binder(screen.box, m_model.get(), QStringLiteral("cmd"));
    QCOMPARE(screen.box->text(), QStringLiteral("rec"));
    m_model->setCurrentRow(1);
    QCOMPARE(screen.box->text(), QString()); // no value
    // Row -1 means no current row: the box is empty, and save() still succeeds because there is
    // nothing to write.
    m_model->setCurrentRow(-1);
    QCOMPARE(screen.box->text(), QString());
    QVERIFY(binder.save()); // nothing to write to
    m_model->setCurrentRow(0);
    QCOMPARE(screen.box->text(), QStringLiteral("rec"));

    // Changes through the grid and from elsewhere show too.
    QVERIFY(m_model->setData(m_model->index(0, 1), QStringLiteral("play")));
    QCOMPARE(screen.box->text(), QStringLiteral("play"));
    {
        // This separate recordset changes the file behind the model's back; the box only follows
        // after refresh().
        Result<Recordset> rs = m_db.openTable(QStringLiteral("Steps"));
        QVERIFY(rs);
        QVERIFY(rs->edit());
        rs->setValue(QStringLiteral("Cmd"), QStringLiteral("stop"));
        QVERIFY(rs->update());
    }
    QVERIFY(m_model->refresh());
    QCOMPARE(screen.box->text(), QStringLiteral("stop"));

    // reload() drops what was typed.
    screen.box->setText(QStringLiteral("typed"));
    binder.reload();
    QCOMPARE(screen.box->text(), QStringLiteral("stop"));
}

void TestFieldBinder::savesOnTheScreensRules_data()
{
    QTest::addColumn<FieldBinder::SaveRules>("rules");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("afterReturn");  // writes after Return
    QTest::addColumn<int>("afterLeaving"); // writes after the box loses the focus as well

    // From the rows below, the three flags act as: save on editing finished, save on focus out,
    // and save only when the text differs from what is stored. For example, "focus out, always"
    // writes once even though nothing was typed.
    const FieldBinder::SaveRules finished{true, false, true};
    const FieldBinder::SaveRules focus{false, true, true};
    const FieldBinder::SaveRules focusAlways{false, true, false};
    // Typing "x" and pressing Return writes "recx" once; leaving the box then writes no more,
    // because the text now matches what is stored.
    QTest::newRow("editing finished") << finished << QStringLiteral("x") << 1 << 1;
    QTest::newRow("editing finished, unchanged") << finished << QString() << 0 << 0;
    QTest::newRow("focus out") << focus << QStringLiteral("x") << 0 << 1;
    QTest::newRow("focus out, unchanged") << focus << QString() << 0 << 0;
    QTest::newRow("focus out, always") << focusAlways << QString() << 0 << 1;
    QTest::newRow("never") << FieldBinder::SaveRules{false, false, false} << QStringLiteral("x")
                           << 0 << 0;
}

void TestFieldBinder::savesOnTheScreensRules()
{
    QFETCH(FieldBinder::SaveRules, rules);
    QFETCH(QString, typed);
    QFETCH(int, afterReturn);
    QFETCH(int, afterLeaving);

    Screen screen;
    FieldBinder binder(screen.box, m_model.get(), QStringLiteral("Cmd"), rules);
    show(screen);
    // The spy is made after binding and showing, so loading the first value is not counted as a
    // write.
    QSignalSpy writes(m_model.get(), &QAbstractItemModel::dataChanged);
    screen.box->setFocus();
    QTRY_VERIFY(screen.box->hasFocus());
    QTest::keyClicks(screen.box, typed);
    QTest::keyClick(screen.box, Qt::Key_Return);
    QCOMPARE(writes.size(), afterReturn);
    screen.other->setFocus();
    QTRY_VERIFY(screen.other->hasFocus());
    QCOMPARE(writes.size(), afterLeaving);
    // Typed keys are appended to "rec"; the file changes only if a write happened by the time the
    // box is left.
    const QString expected =
        afterLeaving > 0 ? QStringLiteral("rec") + typed : QStringLiteral("rec");
    QCOMPARE(stored().at(0), expected);
    // When nothing was written, the box keeps the unsaved typed text.
    QCOMPARE(screen.box->text(), afterLeaving > 0 ? expected : QStringLiteral("rec") + typed);
}

void TestFieldBinder::aRefusedValueIsReportedAndTheStoredOneShown_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("text too long") << QStringLiteral("Cmd") << QStringLiteral("abcde")
                                   << int(dberr::FieldTooSmall);
    QTest::newRow("integer out of range") << QStringLiteral("No") << QStringLiteral("40000")
                                          << int(dberr::NumericOverflow);
    QTest::newRow("not a number") << QStringLiteral("No") << QStringLiteral("1a")
                                  << int(dberr::ConversionError);
}

void TestFieldBinder::aRefusedValueIsReportedAndTheStoredOneShown()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, expected);

    Screen screen;
    FieldBinder binder(screen.box, m_model.get(), field);
    QList<Error> refused;
    binder.setRefusedHandler([&refused](const Error &error) { refused << error; });
    show(screen);
    const QString before = screen.box->text();
    const QStringList storedBefore = stored(field);

    screen.box->setFocus();
    QTRY_VERIFY(screen.box->hasFocus());
    // Selecting everything makes the typed text replace the shown value instead of being appended
    // to it.
    screen.box->selectAll();
    QTest::keyClicks(screen.box, typed);
    QTest::keyClick(screen.box, Qt::Key_Return);

    // The single Return gives exactly one refusal, and the refusal carries the database's own
    // error code and a text.
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.at(0).engineCode, expected);
    QVERIFY(!refused.at(0).text.isEmpty());
    // After a refusal, the box, the file and the model all still hold the value from before.
    QCOMPARE(screen.box->text(), before);
    QCOMPARE(stored(field), storedBefore);
    QCOMPARE(m_model->value(0, field).toString(), before);

    // An explicit save says so too; a good value afterwards is stored.
    screen.box->setText(typed);
    QVERIFY(!binder.save());
    QCOMPARE(refused.size(), 2);
    screen.box->setText(QStringLiteral("7"));
    QVERIFY(binder.save());
    QCOMPARE(stored(field).at(0), QStringLiteral("7"));
}

void TestFieldBinder::aHandlerThatTakesTheFocusStartsNoSecondSave()
{
    // A message box opened by the handler takes the focus from the box while the refused
    // value is still being handled.
    Screen screen;
    // Saves on Return and on focus out, whether or not the text changed, so the focus taken by the
    // handler could start a save of its own.
    FieldBinder binder(screen.box, m_model.get(), QStringLiteral("Cmd"), {true, true, false});
    int calls = 0;
    binder.setRefusedHandler([&](const Error &) {
        ++calls;
        screen.other->setFocus();
        QTRY_VERIFY(screen.other->hasFocus());
    });
    show(screen);
    screen.box->setFocus();
    QTRY_VERIFY(screen.box->hasFocus());
    screen.box->selectAll();
    QTest::keyClicks(screen.box, QStringLiteral("toolong"));
    QSignalSpy writes(m_model.get(), &QAbstractItemModel::dataChanged);
    QTest::keyClick(screen.box, Qt::Key_Return);
    QCOMPARE(calls, 1);
    // With the third flag false, a focus-out save would write even the unchanged "rec", so zero
    // writes shows that no second save ran.
    QCOMPARE(writes.size(), 0); // not even the old value again
    QCOMPARE(screen.box->text(), QStringLiteral("rec"));
    QCOMPARE(stored().at(0), QStringLiteral("rec"));
}

void TestFieldBinder::theScreensRuleShapesTheTextBeforeItIsWritten()
{
    // An empty address becomes "00", a one-digit one gets its leading zero.
    Screen screen;
    FieldBinder binder(screen.box, m_model.get(), QStringLiteral("Cmd"), {true, true, true});
    // Traces: "" becomes "00", "7" becomes "07", and "07" stays "07".
    binder.setBeforeSave([](const QString &text) {
        return text.isEmpty() ? QStringLiteral("00") : text.rightJustified(2, QLatin1Char('0'));
    });
    QSignalSpy writes(m_model.get(), &QAbstractItemModel::dataChanged);
    show(screen);
    screen.box->setFocus();
    QTRY_VERIFY(screen.box->hasFocus());
    // Clearing and then leaving the box saves, because the shaped text "00" differs from "rec".
    screen.box->clear();
    screen.other->setFocus();
    QTRY_VERIFY(screen.other->hasFocus());
    QCOMPARE(stored().at(0), QStringLiteral("00"));
    QCOMPARE(screen.box->text(), QStringLiteral("00"));

    screen.box->setText(QStringLiteral("7"));
    QVERIFY(binder.save());
    QCOMPARE(stored().at(0), QStringLiteral("07"));
    // Text the rule turns into what is stored already writes nothing.
    screen.box->setText(QStringLiteral("07"));
    QVERIFY(binder.save());
    QCOMPARE(writes.size(), 2);
}

QTEST_MAIN(TestFieldBinder)
#include "tst_fieldbinder.moc"
