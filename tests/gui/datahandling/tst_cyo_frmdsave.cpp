/*
 * Qt Test cases that drive the data-save dialog through its name box, save button and file list,
 * checking what it asks, what it writes into the shared PageFileState and whether it closes. Each
 * test gets a fresh ScreenHarness home and an empty PageFileState in init(), with one "abc.dat"
 * already in the J model's Usr folder. open() builds the dialog on the harness context and that
 * state, and shows it. Controls are looked up by object name under controlsOwner(), which is the
 * dialog, so every get<> call must come after open(). The scripted message service records each
 * box shown and answers from a queue the test fills beforehand.
 */
#include "gui/datahandling/cyo_frmdsave.h"

#include "core/datahandling/pagefilestate.h"

#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

class TestCyoFrmDsave : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithItsCaptionsAndTitle();
    void save_data();
    void save();
    void firstSaveMakesTheUserFolder();
    void doubleClickOnAFileSavesUnderItsName();

private:
    // Replaces any earlier dialog, so a test may reopen it; the returned reference stays valid
    // until the next open() or cleanup().
    Cyo_FrmDsave &open()
    {
        m_dialog = std::make_unique<Cyo_FrmDsave>(m_home->ctx, m_state);
        m_dialog->show();
        return *m_dialog;
    }

    std::unique_ptr<ScreenHarness> m_home;
    // The dialog reads DataFileTitle from this object and writes the chosen title and path back
    // into it; init() resets it so no test sees another test's save.
    PageFileState m_state;
    std::unique_ptr<Cyo_FrmDsave> m_dialog;

protected:
    const QObject *controlsOwner() const override { return m_dialog.get(); }
};

void TestCyoFrmDsave::init()
{
    m_home = std::make_unique<ScreenHarness>();
    m_home->buildDataScreenHome();
    m_state = PageFileState();
    // This single file gives the "File" list its one entry and is the name that the overwrite rows
    // of save_data collide with.
    m_home->home.write(QStringLiteral("Model/KQZ/NTSC/J/Usr/abc.dat"), "abc\r\n@\r\n");
}

void TestCyoFrmDsave::cleanup()
{
    // The dialog is built from the harness context, so it is destroyed before the harness.
    m_dialog.reset();
    m_home.reset();
}

void TestCyoFrmDsave::opensWithItsCaptionsAndTitle()
{
    m_state.DataFileTitle = QStringLiteral("unit42");
    open();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Data Save"));
    QCOMPARE(get<QPushButton>("CmdSave")->text(), QStringLiteral("SAVE  "));
    QCOMPARE(get<QLineEdit>("TxtSerialNo")->text(), QStringLiteral("unit42"));
    QCOMPARE(get<QLineEdit>("TxtSerialNo")->maxLength(), 50);
    QCOMPARE(get<QListWidget>("File")->count(), 1);
}

// Each row gives the typed name, the answers queued for message boxes, the texts expected in
// order, and whether the dialog closes. For example, "overwrite refused" queues one No and expects
// the overwrite question, then the refusal, and the title stays "before".
void TestCyoFrmDsave::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<MsgResult>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("closes");

    const QString overwrite = QStringLiteral("Can I overwrite?");
    const QString refused = QStringLiteral("The file cannot be preserved.");
    QTest::newRow("empty name") << "" << QList<MsgResult>() << QStringList{"Input FileName"}
                                << false;
    QTest::newRow("new name") << "unit42" << QList<MsgResult>() << QStringList() << true;
    QTest::newRow("overwrite refused")
        << "abc" << QList<MsgResult>{MsgResult::No} << QStringList{overwrite, refused} << false;
    QTest::newRow("overwrite cancelled") << "abc" << QList<MsgResult>{MsgResult::Cancel}
                                         << QStringList{overwrite, refused} << false;
    QTest::newRow("overwrite accepted")
        << "abc" << QList<MsgResult>{MsgResult::Yes} << QStringList{overwrite} << true;
}

void TestCyoFrmDsave::save()
{
    QFETCH(QString, name);
    QFETCH(QList<MsgResult>, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, closes);
    // A title that differs from every row's name, so a save that does not go through is visible as
    // the title staying "before".
    m_state.DataFileTitle = QStringLiteral("before");
    open();
    // Answers are queued before the save so the message service can reply to the overwrite
    // question while the key press is being handled.
    for (MsgResult a : answers)
        m_home->messages.answer(a);
    get<QLineEdit>("TxtSerialNo")->setText(name);

    // Return in the name box triggers the save, so no button click is needed.
    QTest::keyClick(get<QLineEdit>("TxtSerialNo"), Qt::Key_Return);

    QCOMPARE(m_home->messages.texts(), messages);
    QCOMPARE(m_dialog->isVisible(), !closes);
    QCOMPARE(m_state.DataFileTitle, closes ? name : QStringLiteral("before"));
    // Every row, including the ones that do not close, leaves the path set to the Usr folder plus
    // name + ".dat". For the empty name this is ".dat".
    QCOMPARE(m_state.DataFilePath, QDir(m_home->usrFolder()).filePath(name + ".dat"));
    if (!answers.isEmpty()) {
        // Only rows with queued answers show a question, and it is always the first call: no
        // title, with Yes, No and Cancel buttons.
        const test::MessageCall &question = m_home->messages.calls().first();
        QCOMPARE(question.title, QString());
        QCOMPARE(question.buttons, MsgButtons::YesNoCancel);
    }
}

void TestCyoFrmDsave::firstSaveMakesTheUserFolder()
{
    CurrentSelection &sel = m_home->ctx.selection;
    // The US destination has no Usr folder, so the list opens empty and the save must create that
    // folder without showing any message.
    sel.DestinationFolder = m_home->home.file(QStringLiteral("Model/KQZ/NTSC/US"));
    open();
    QCOMPARE(get<QListWidget>("File")->count(), 0);
    get<QLineEdit>("TxtSerialNo")->setText(QStringLiteral("first"));
    QTest::mouseClick(get<QPushButton>("CmdSave"), Qt::LeftButton);

    QVERIFY(m_home->messages.empty());
    QCOMPARE(m_state.DataFileTitle, QStringLiteral("first"));
    QVERIFY(QFileInfo(m_home->home.file(QStringLiteral("Model/KQZ/NTSC/US/Usr"))).isDir());
}

void TestCyoFrmDsave::doubleClickOnAFileSavesUnderItsName()
{
    open();
    auto *files = get<QListWidget>("File");
    // A click first selects the row; the double click on the same point then saves under the row's
    // name "abc". No answer is queued, yet the dialog shows only the overwrite question and
    // closes, just as in the accepted row.
    const QPoint at = files->visualItemRect(files->item(0)).center();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_home->messages.texts(), QStringList{"Can I overwrite?"});
    QCOMPARE(m_state.DataFileTitle, QStringLiteral("abc"));
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(TestCyoFrmDsave)
#include "tst_cyo_frmdsave.moc"
