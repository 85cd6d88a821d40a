/*
 * Drives the data load dialog over a fresh user folder in each test. init builds the data screen
 * home and writes abc.dat, unit42.dat and notes.txt into its Usr folder. open creates the dialog
 * on the shared PageFileState, and get<T> finds its controls by name through controlsOwner. The
 * tests click and type as a user would, then check the list, the name box, the path label, the
 * messages the scripted service recorded and what the dialog wrote back into the state.
 */
#include "gui/datahandling/cyo_frmdload.h"

#include "core/app/plainfilename.h"
#include "core/datahandling/pagefilestate.h"

#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

class TestCyoFrmDload : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsThePageDataFilesOfTheUserFolder();
    void clickingAFileFillsNameAndPath();
    void load_data();
    void load();
    void aFolderIsNotReportedAsMissing();
    void cancelEmptiesTheTitle();
    void deleteAsksAndRemoves();
    void missingFolders();

private:
    // Replacing m_dialog destroys any dialog opened earlier, so a test can open again after
    // changing the selection or the state.
    Cyo_FrmDload &open()
    {
        m_dialog = std::make_unique<Cyo_FrmDload>(m_home->ctx, m_state);
        m_dialog->show();
        return *m_dialog;
    }
    QStringList listed()
    {
        QStringList names;
        auto *files = get<QListWidget>("File");
        for (int i = 0; i < files->count(); ++i)
            names << files->item(i)->text();
        return names;
    }
    // Writes a file into the KQZ/NTSC/J user folder, the one the dialog lists; these tests never
    // inspect its content.
    void writeUsr(const QString &name)
    {
        m_home->home.write(QStringLiteral("Model/KQZ/NTSC/J/Usr/") + name, "t\r\n@\r\n");
    }

    std::unique_ptr<ScreenHarness> m_home;
    PageFileState m_state;
    std::unique_ptr<Cyo_FrmDload> m_dialog;

protected:
    // get<T> searches below the dialog returned here, so controls are looked up only after open().
    const QObject *controlsOwner() const override { return m_dialog.get(); }
};

void TestCyoFrmDload::init()
{
    m_home = std::make_unique<ScreenHarness>();
    m_home->buildDataScreenHome();
    // Each test gets a fresh PageFileState, so a title or path left by one test cannot reach the
    // next.
    m_state = PageFileState();
    for (const char *name : {"abc.dat", "unit42.dat", "notes.txt"})
        writeUsr(QLatin1String(name));
}

void TestCyoFrmDload::cleanup()
{
    // The dialog is destroyed before the harness whose context it was built on.
    m_dialog.reset();
    m_home.reset();
}

void TestCyoFrmDload::listsThePageDataFilesOfTheUserFolder()
{
    m_state.DataFileTitle = QStringLiteral("unit42");
    open();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Data Load"));
    QCOMPARE(get<QPushButton>("CmdLoad")->text(), QStringLiteral("LOAD"));
    // notes.txt is not listed, so the list is limited to the .dat files here.
    QCOMPARE(listed(), (QStringList{"abc.dat", "unit42.dat"}));
    QCOMPARE(get<QLabel>("lblPath")->text(), QDir::toNativeSeparators(m_home->usrFolder()));
    // The title already in the state appears in the name box when the dialog opens.
    QCOMPARE(get<QLineEdit>("TxtSerialNo")->text(), QStringLiteral("unit42"));
    QVERIFY(m_home->messages.empty());
}

void TestCyoFrmDload::clickingAFileFillsNameAndPath()
{
    open();
    auto *files = get<QListWidget>("File");
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(files->item(0)).center());
    // Clicking abc.dat puts its name, without the extension, in the box, and its full path with
    // native separators in the path label.
    QCOMPARE(get<QLineEdit>("TxtSerialNo")->text(), QStringLiteral("abc"));
    QCOMPARE(get<QLabel>("lblPath")->text(),
             QDir::toNativeSeparators(m_home->usrFolder() + QStringLiteral("/abc.dat")));
}

void TestCyoFrmDload::load_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");

    // Each row gives the name typed, whether Enter or the LOAD button submits it, the one message
    // expected (none when empty) and whether the dialog closes. "../abc" is refused with the text
    // plainFileNameError gives for it.
    QTest::newRow("empty name") << "" << false << "Please Select an Input File" << false;
    QTest::newRow("missing file") << "nofile" << false << "The file does not exist." << false;
    QTest::newRow("outside the folder")
        << "../abc" << false << plainFileNameError(QStringLiteral("../abc")) << false;
    QTest::newRow("existing file") << "abc" << false << "" << true;
    QTest::newRow("Enter in the name box") << "unit42" << true << "" << true;
}

void TestCyoFrmDload::load()
{
    QFETCH(QString, name);
    QFETCH(bool, byEnter);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    // Setting a title beforehand shows that a refused load leaves the state alone, while an
    // accepted one replaces the title with the typed name.
    m_state.DataFileTitle = QStringLiteral("before");
    open();
    auto *box = get<QLineEdit>("TxtSerialNo");
    box->setText(name);

    if (byEnter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);

    QCOMPARE(m_home->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(m_dialog->isVisible(), !closes);
    QCOMPARE(m_state.DataFileTitle, closes ? name : QStringLiteral("before"));
    if (closes) {
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // The path is the name plus .dat in the user folder, so "abc" gives Usr/abc.dat.
        QCOMPARE(m_state.DataFilePath, QDir(m_home->usrFolder()).filePath(name + ".dat"));
    }
    if (name.isEmpty())
        QCOMPARE(m_home->messages.calls().first().icon, MsgIcon::Information);
}

void TestCyoFrmDload::aFolderIsNotReportedAsMissing()
{
    // A folder with a .dat name sits in the user folder but is not a file.
    m_home->home.mkdir(QStringLiteral("Model/KQZ/NTSC/J/Usr/folder.dat"));
    const QString folder = QDir::toNativeSeparators(
        QDir(m_home->usrFolder()).filePath(QStringLiteral("folder.dat")));
    m_state.DataFileTitle = QStringLiteral("before");
    open();
    get<QLineEdit>("TxtSerialNo")->setText(QStringLiteral("folder"));

    QTest::mouseClick(get<QPushButton>("CmdLoad"), Qt::LeftButton);
    QCOMPARE(m_home->messages.texts(), QStringList{folder + " is a folder, not a file."});
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_state.DataFileTitle, QStringLiteral("before"));

    m_home->messages.clear();
    QTest::mouseClick(get<QPushButton>("CmdDEL"), Qt::LeftButton); // answered OK
    QCOMPARE(m_home->messages.texts(), (QStringList{"May I delete the folder file?",
                                                    folder + " is a folder, not a file."}));
}

void TestCyoFrmDload::cancelEmptiesTheTitle()
{
    // Cancel and Escape in the name box each reject the dialog and clear the title, each time
    // starting from a newly opened dialog.
    for (bool byEscape : {false, true}) {
        m_state.DataFileTitle = QStringLiteral("unit42");
        open();
        if (byEscape)
            QTest::keyClick(get<QLineEdit>("TxtSerialNo"), Qt::Key_Escape);
        else
            QTest::mouseClick(get<QPushButton>("CmdCancel"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m_state.DataFileTitle, QString());
    }
}

void TestCyoFrmDload::deleteAsksAndRemoves()
{
    open();
    auto *box = get<QLineEdit>("TxtSerialNo");
    auto *del = get<QPushButton>("CmdDEL");
    const QString abc = QDir(m_home->usrFolder()).filePath(QStringLiteral("abc.dat"));

    // With the name box empty, the dialog asks for a name and asks no question.
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(m_home->messages.texts(), QStringList{"Input FileName"});

    m_home->messages.clear();
    box->setText(QStringLiteral("abc"));
    // The queued Cancel is used up by the delete question, so the file stays; the next question
    // gets OK.
    m_home->messages.answer(MsgResult::Cancel);
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(m_home->messages.texts(), QStringList{"May I delete the abc file?"});
    const test::MessageCall &question = m_home->messages.calls().first();
    QCOMPARE(question.title, QStringLiteral("Tavrel"));
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.buttons, MsgButtons::OkCancel);
    QVERIFY(QFile::exists(abc));

    m_home->messages.clear();
    QTest::mouseClick(del, Qt::LeftButton); // answered OK
    QCOMPARE(m_home->messages.texts().size(), 1);
    QVERIFY(!QFile::exists(abc));
    // The list no longer shows abc.dat, and the dialog stays open for further work.
    QCOMPARE(listed(), QStringList{"unit42.dat"});
    QVERIFY(m_dialog->isVisible());

    m_home->messages.clear();
    QTest::mouseClick(del, Qt::LeftButton); // the same name again: nothing left to delete
    QCOMPARE(m_home->messages.texts(),
             (QStringList{"May I delete the abc file?", "The file does not exist."}));
}

void TestCyoFrmDload::missingFolders()
{
    // The destination exists but has never been saved to: nothing to list, nothing to say.
    CurrentSelection &sel = m_home->ctx.selection;
    sel.DestinationFolder = m_home->home.file(QStringLiteral("Model/KQZ/NTSC/US"));
    open();
    QCOMPARE(listed(), QStringList());
    QVERIFY(m_home->messages.empty());

    // A destination folder that does not exist gives one critical message titled Tavrel and an
    // empty list.
    sel.DestinationFolder = m_home->home.file(QStringLiteral("Model/KQZ/NTSC/XX"));
    open();
    QCOMPARE(listed(), QStringList());
    QCOMPARE(m_home->messages.texts(), QStringList{"This File Not Making."});
    QCOMPARE(m_home->messages.calls().first().icon, MsgIcon::Critical);
    QCOMPARE(m_home->messages.calls().first().title, QStringLiteral("Tavrel"));
}

QTEST_MAIN(TestCyoFrmDload)
#include "tst_cyo_frmdload.moc"
