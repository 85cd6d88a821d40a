/*
 * Qt Test cases for the frmConvertFiles screen. init writes Language.dat, makes the Model/AutoAdj
 * and newversion folders, and builds the screen with the newversion folder and a program path
 * inside the home. Cases write old-format cfg files under each model's NTSC/U2 folder, click the
 * convert, restore or cancel buttons, and then compare exact file bytes with the harness's
 * recorded message texts, titles, buttons and icons, in order. Converting keeps a ".old" copy of
 * each file, which restore puts back. installPrograms places an installed and a new program file
 * where programFilesFor puts them, so the program-file steps succeed.
 */
#include "gui/modelcfg/frmconvertfiles.h"

#include "core/modelcfg/settingconversion.h"
#include "support/screenharness.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace tavrel;

namespace {

// Before-conversion cfg text with CRLF line ends; %1 is replaced by the model name.
const QByteArray kOld = "No1,%1\r\nNo2,0.1\r\n0:00-FF\r\n1:00-FF\r\nNo3,A\r\nA:00-FF\r\n"
                        "No4,1\r\n0:F0:5A\r\nNo10,..\r\n";

QByteArray oldFile(const QString &model)
{
    return QByteArray(kOld).replace("%1", model.toUtf8());
}

// The same file after conversion: a Version=3.0 line comes first, "0.1" becomes "00.01" and "A"
// becomes "0A", and every other line is unchanged.
QByteArray convertedFile(const QString &model)
{
    return "Version=3.0\r\nNo1," + model.toUtf8()
           + "\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A\r\nA:00-FF\r\n"
             "No4,1\r\n0:F0:5A\r\nNo10,..\r\n";
}

// The model name appears both as a folder and in the file name, e.g.
// Model/VC-A100/NTSC/U2/VC-A100-U2.cfg.
QString u2(const QString &model)
{
    return QStringLiteral("Model/%1/NTSC/U2/%1-U2.cfg").arg(model);
}

// There are two spaces before "Files". The case with one model builds its text by replacing "2
// Files" here.
const QString kConverted2 =
    QStringLiteral("Your cfg Files have been converted to Tavrel Version 3.0. \nYou can always "
                   "go back to Version 2.1 by clicking the Restore Button.\n\n2  Files converted.");
const QString kNothing = QStringLiteral("No files were found to convert.");
// These texts name a fixed folder whatever path the test home has.
const QString kNewMissing = QStringLiteral("Unable to find the new Tavrel.exe file. You have to "
                                           "copy the file manually to C:\\Tavrel\\ folder.");
const QString kInstalledMissing = QStringLiteral(
    "Unable to update Tavrel.exe application. Make sure the file is in C:\\Tavrel\\ folder.");

} // namespace

class TestFrmConvertFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void convertsTwoModelsAndFindsNothingTheSecondTime();
    void programFileMessages();
    void modelWithoutItsFileAsks_data();
    void modelWithoutItsFileAsks();
    void restoreBringsBackFilesAndProgram();
    void restoreWithoutBackups();
    void cancelEndsTheProgramClosingGoesOn();
    void programKeptOutsideTheHomeIsLeftAloneSilently();

private:
    // Finds the button by its object name under the screen.
    void click(const QString &button)
    {
        QTest::mouseClick(m_screen->findChild<QPushButton *>(button), Qt::LeftButton);
    }
    // The title of every recorded call, in order, including questions as well as plain messages.
    QStringList titles() const
    {
        QStringList out;
        for (const auto &call : f->messages.calls())
            out << call.title;
        return out;
    }
    /// The program files when the program runs from the home, as on Windows.
    SettingConversion::ProgramFiles programsInHome() const
    {
        // Dereferenced directly: with m_program inside the home, the lookup is expected to give
        // both paths.
        return *SettingConversion::programFilesFor(m_newFolder, f->home.path(), m_program);
    }
    /// Both program files in place: the installed one and the new one.
    void installPrograms()
    {
        const auto files = programsInHome();
        // home.write takes paths relative to the home. The two contents let later checks tell
        // which program file ended up installed.
        f->home.write(QDir(f->home.path()).relativeFilePath(files.installed), "program 3.0");
        f->home.write(QDir(f->home.path()).relativeFilePath(files.newProgram), "program 3.1");
    }

    std::unique_ptr<test::ScreenHarness> f;
    std::unique_ptr<frmConvertFiles> m_screen;
    QString m_newFolder;
    QString m_program;
};

void TestFrmConvertFiles::init()
{
    f = std::make_unique<test::ScreenHarness>();
    // Convert turns this into Font=2 and Version=3.0; restore sets Version back to 2.1 but keeps
    // Font=2.
    f->home.write(QStringLiteral("Language.dat"), "Font=1\r\nVersion=2.1\r\n");
    f->home.mkdir(QStringLiteral("Model/AutoAdj"));
    f->home.mkdir(QStringLiteral("newversion"));
    m_newFolder = f->home.file(QStringLiteral("newversion"));
    // Most cases run the program from the home, as on Windows.
    m_program = f->home.file(QStringLiteral("Tavrel.exe"));
    m_screen = std::make_unique<frmConvertFiles>(f->ctx, m_newFolder, m_program);
    m_screen->show();
}

void TestFrmConvertFiles::cleanup()
{
    // The screen goes first, since it was built from the harness's ctx.
    m_screen.reset();
    f.reset();
}

void TestFrmConvertFiles::convertsTwoModelsAndFindsNothingTheSecondTime()
{
    installPrograms();
    for (const QString &model : {QStringLiteral("VC-A100"), QStringLiteral("VC-B200")})
        f->home.write(u2(model), oldFile(model));
    QCOMPARE(m_screen->windowTitle(), QStringLiteral("Tavrel File Conversion"));

    click(QStringLiteral("cmdConvert"));
    QCOMPARE(f->messages.texts(), QStringList{kConverted2});
    QCOMPARE(titles(), QStringList{QStringLiteral("File Conversion Completed")});
    QCOMPARE(f->lastMessage().icon, MsgIcon::Information);
    for (const QString &model : {QStringLiteral("VC-A100"), QStringLiteral("VC-B200")}) {
        QCOMPARE(f->home.read(u2(model)), convertedFile(model));
        QCOMPARE(f->home.read(u2(model) + QStringLiteral(".old")), oldFile(model));
    }
    QCOMPARE(f->home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=3.0\r\n");
    // After a conversion, Label3 is hidden and the screen stays open.
    QVERIFY(!m_screen->findChild<QWidget *>(QStringLiteral("Label3"))->isVisible());
    QVERIFY(m_screen->isVisible());

    f->messages.clear();
    // Every file is already converted, so a second run finds nothing and leaves the files as they
    // are.
    click(QStringLiteral("cmdConvert"));
    QCOMPARE(f->messages.texts(), QStringList{kNothing});
    QCOMPARE(titles(), QStringList{QStringLiteral("No Files Found")});
    QCOMPARE(f->home.read(u2(QStringLiteral("VC-A100"))), convertedFile(QStringLiteral("VC-A100")));
}

void TestFrmConvertFiles::programFileMessages()
{
    // No program files and no models: both program messages come before the no-files message, and
    // with nothing converted Language.dat keeps Version=2.1.
    click(QStringLiteral("cmdConvert"));
    QCOMPARE(f->messages.texts(), (QStringList{kNewMissing, kInstalledMissing, kNothing}));
    QCOMPARE(titles(), (QStringList{QStringLiteral("New EXE file not found"),
                                    QStringLiteral("Tavrel.exe file update failed"),
                                    QStringLiteral("No Files Found")}));
    QCOMPARE(f->messages.calls().at(0).icon, MsgIcon::Critical);
    QCOMPARE(f->messages.calls().at(1).icon, MsgIcon::Information);
    // Nothing converted: Language.dat is left as it was.
    QCOMPARE(f->home.read(QStringLiteral("Language.dat")), "Font=1\r\nVersion=2.1\r\n");
}

void TestFrmConvertFiles::modelWithoutItsFileAsks_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("Yes goes on") << true;
    QTest::newRow("No ends the program") << false;
}

void TestFrmConvertFiles::modelWithoutItsFileAsks()
{
    QFETCH(bool, goOn);
    installPrograms();
    // Alpha has its NTSC folder but no U2 file, which triggers the question; Beta has a file to
    // convert. The answer is queued before the click.
    f->home.mkdir(QStringLiteral("Model/Alpha/NTSC"));
    f->home.write(u2(QStringLiteral("Beta")), oldFile(QStringLiteral("Beta")));
    f->messages.answer(goOn ? MsgResult::Yes : MsgResult::No);

    click(QStringLiteral("cmdConvert"));
    const auto question = f->messages.calls().first();
    QCOMPARE(question.text, QDir::toNativeSeparators(f->home.file(u2(QStringLiteral("Alpha"))))
                                + QStringLiteral(" - Not Found. Do you want to continue?"));
    QCOMPARE(question.title, QStringLiteral("Err: File Not Found"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::Critical);
    // No makes the screen end the program and hide, with Beta left unconverted after the one
    // question. Yes goes on and converts Beta alone.
    QCOMPARE(m_screen->programMustEnd(), !goOn);
    QCOMPARE(m_screen->isVisible(), goOn);
    if (goOn) {
        QCOMPARE(f->messages.texts().last(),
                 QString(kConverted2).replace(QStringLiteral("2  Files"),
                                              QStringLiteral("1  Files")));
        QCOMPARE(f->home.read(u2(QStringLiteral("Beta"))), convertedFile(QStringLiteral("Beta")));
    } else {
        QCOMPARE(f->messages.calls().size(), 1);
        QCOMPARE(f->home.read(u2(QStringLiteral("Beta"))), oldFile(QStringLiteral("Beta")));
    }
}

void TestFrmConvertFiles::restoreBringsBackFilesAndProgram()
{
    installPrograms();
    for (const QString &model : {QStringLiteral("VC-A100"), QStringLiteral("VC-B200")})
        f->home.write(u2(model), oldFile(model));
    click(QStringLiteral("cmdConvert"));
    // After conversion, the installed program file holds the new program's text.
    const auto files = programsInHome();
    QCOMPARE(f->home.read(QDir(f->home.path()).relativeFilePath(files.installed)),
             "program 3.1");

    f->messages.clear();
    // Restore reports the program file first, then the cfg files with their count.
    click(QStringLiteral("cmdRestore"));
    QCOMPARE(f->messages.texts(),
             (QStringList{QStringLiteral("Tavrel.exe file was restored."),
                          QStringLiteral("Your cfg files have been restored back to Tavrel "
                                         "version 2.1.\nYou may convert again to version 3.0 by "
                                         "clicking the Convert Files Button.\n\n2  Files "
                                         "Restored")}));
    QCOMPARE(titles(), (QStringList{QStringLiteral("Tavrel.exe File Restored"),
                                    QStringLiteral("Files Restored")}));
    for (const QString &model : {QStringLiteral("VC-A100"), QStringLiteral("VC-B200")})
        QCOMPARE(f->home.read(u2(model)), oldFile(model));
    QCOMPARE(f->home.read(QDir(f->home.path()).relativeFilePath(files.installed)),
             "program 3.0");
    QCOMPARE(f->home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=2.1\r\n");
}

void TestFrmConvertFiles::restoreWithoutBackups()
{
    // A cfg file with no ".old" copy and no program files gives three messages in order, and
    // Language.dat stays at Version=2.1.
    f->home.write(u2(QStringLiteral("VC-A100")), oldFile(QStringLiteral("VC-A100")));
    click(QStringLiteral("cmdRestore"));
    const QString old = f->home.file(u2(QStringLiteral("VC-A100")) + QStringLiteral(".old"));
    QCOMPARE(f->messages.texts(),
             (QStringList{QDir::toNativeSeparators(old)
                              + QStringLiteral(" - Not Found. Do you want To continue? "),
                          QStringLiteral("Could not find original Tavrel.exe file in "
                                         "C:\\Tavrel\\ folder. File could not be restored. "),
                          QStringLiteral("No files were restored.")}));
    QCOMPARE(titles(), (QStringList{QStringLiteral("Err: File Not Found"),
                                    QStringLiteral("Error: File Not Found"),
                                    QStringLiteral("No Files Found")}));
    QCOMPARE(f->home.read(QStringLiteral("Language.dat")), "Font=1\r\nVersion=2.1\r\n");
}

void TestFrmConvertFiles::cancelEndsTheProgramClosingGoesOn()
{
    // Closing the window does not end the program; only cmdCancel does, and it shows no message.
    QVERIFY(m_screen->close());
    QVERIFY(!m_screen->programMustEnd());

    m_screen->show();
    click(QStringLiteral("cmdCancel"));
    QVERIFY(m_screen->programMustEnd());
    QVERIFY(!m_screen->isVisible());
    QVERIFY(f->messages.empty());
}

void TestFrmConvertFiles::programKeptOutsideTheHomeIsLeftAloneSilently()
{
    // The running program, this test, lives in a build folder, as an installed program
    // lives in the system's folders: the program file steps do nothing and show nothing.
    m_screen = std::make_unique<frmConvertFiles>(f->ctx, m_newFolder);
    m_screen->show();
    for (const QString &model : {QStringLiteral("VC-A100"), QStringLiteral("VC-B200")})
        f->home.write(u2(model), oldFile(model));
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // A new version is placed in newversion under the executable's own name, to show it is still
    // not copied into the home.
    f->home.write(QStringLiteral("newversion/") + name, "program 3.1");

    click(QStringLiteral("cmdConvert"));
    QCOMPARE(f->messages.texts(), QStringList{kConverted2});
    const QString model = QStringLiteral("VC-A100");
    QCOMPARE(f->home.read(u2(model)), convertedFile(model));
    QVERIFY(!QFile::exists(f->home.file(name)));
    QVERIFY(!QFile::exists(f->home.file(name + QStringLiteral(".old"))));

    f->messages.clear();
    click(QStringLiteral("cmdRestore"));
    // Only the files message is shown: the restore does not report on the program file.
    QCOMPARE(titles(), QStringList{QStringLiteral("Files Restored")});
    QCOMPARE(f->home.read(u2(model)), oldFile(model));
    QVERIFY(!QFile::exists(f->home.file(name)));
}

QTEST_MAIN(TestFrmConvertFiles)
#include "tst_frmconvertfiles.moc"
