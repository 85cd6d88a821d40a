/*
 * Checks how SettingConversion turns older-format model setting files into the current format
 * inside a temporary home. A per-line rule widens the one-character pages of the No2 and No3 page
 * lists to two digits. A whole run walks the models under Model, converts only each model's NTSC
 * U2 file, keeps the original beside it as .old and the result as .new, raises the version and
 * font in Language.dat, and swaps in the new program while keeping a backup. Restoring puts the
 * originals and the backed-up program back. The fixture records each progress text and each path
 * the failure callback is asked about, and its reply decides whether a run goes on.
 */
#include "core/modelcfg/settingconversion.h"

#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// A setting file of the older format: no version line, one digit per page. The model name
// is written in the legacy code page (CP932 bytes), as old installations hold it.
const QByteArray kOldFile = "No1,KQZ-\x8b\x40\x8e\xed\r\n"
                            "No2,0.1.2\r\n"
                            "0:00-FF\r\n"
                            "1:00-FF\r\n"
                            "2:00-FF\r\n"
                            "No3,A.B\r\n"
                            "A:00-FF\r\n"
                            "B:00-FF\r\n"
                            "No4,1\r\n"
                            "0:10:5A\r\n"
                            "No10,..\r\n";

// Expected result of converting kOldFile. A Version=3.0 line goes first, and every page in the No2
// and No3 lists becomes two digits (0.1.2 becomes 00.01.02, A.B becomes 0A.0B). The model name
// bytes differ from the old file, while No4, the range lines and No10 stay as they were.
const QByteArray kConverted = "Version=3.0\r\n"
                              "No1,KQZ-\xe6\xa9\x9f\xe7\xa8\xae\r\n"
                              "No2,00.01.02\r\n"
                              "0:00-FF\r\n"
                              "1:00-FF\r\n"
                              "2:00-FF\r\n"
                              "No3,0A.0B\r\n"
                              "A:00-FF\r\n"
                              "B:00-FF\r\n"
                              "No4,1\r\n"
                              "0:10:5A\r\n"
                              "No10,..\r\n";

// The program name inside the home; programsInHome passes its full path, so the program counts as
// kept in the home and gets installed, new and backup paths.
const QString kProgram = QStringLiteral("Tavrel.exe");

// Relative path of a model's NTSC U2 setting file, the only file a run converts; for example
// ModelA gives Model/ModelA/NTSC/U2/ModelA-U2.cfg.
QString u2(const QString &model)
{
    return QStringLiteral("Model/%1/NTSC/U2/%1-U2.cfg").arg(model);
}

class SettingConversionTest : public ::testing::Test {
protected:
    // Model/AutoAdj and Model/keychk hold no U2 file, yet they never reach the failure callback in
    // these tests, so a run passes over them rather than treating them as models; Language.dat
    // starts at Font=1 and Version=2.1, and newbuild is where the new program is looked for.
    SettingConversionTest()
    {
        home.mkdir(QStringLiteral("Model/AutoAdj"));
        home.mkdir(QStringLiteral("Model/keychk"));
        home.write(QStringLiteral("Language.dat"), "Font=1\r\nVersion=2.1\r\n");
        home.mkdir(QStringLiteral("newbuild"));
    }

    /// The program files when the program runs from the home, as on Windows.
    SettingConversion::ProgramFiles programsInHome() const
    {
        // programFilesFor yields a value here because the program lies directly in the home, so
        // dereferencing it gives the installed, new and backup paths.
        return *SettingConversion::programFilesFor(home.file(QStringLiteral("newbuild")),
                                                   home.path(), home.file(kProgram));
    }

    SettingConversion conversion() const
    {
        // Built anew on each call, so consecutive runs in one test share nothing but the files in
        // the home.
        return SettingConversion(home.file(QStringLiteral("Model")), home.path(),
                                 programsInHome());
    }

    SettingConversion::Callbacks callbacks(bool goOn = true)
    {
        // The first callback records each progress text; the second records each path it is asked
        // about and answers goOn, and an answer of false stops the run.
        return {[this](const QString &text) { progress << text; },
                [this, goOn](const QString &path) {
                    failures << path;
                    return goOn;
                }};
    }

    test::TempHome home;
    // Every progress text of the runs in order; a conversion run ends with an empty text.
    QStringList progress;
    // Paths the failure callback was asked about, in order.
    QStringList failures;
};

} // namespace

// Only the values of No2 and No3 are split at dots, with each one-character page getting a leading
// zero. An empty list, pages already two digits long, No4, range lines, a No2 inside a model name
// and No10's dots all stay unchanged.
TEST(SettingConversionLine, PageListsGetTwoDigitPagesOtherLinesStay)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"No2,0.1.A", "No2,00.01.0A"}, {"No3,A.B.F", "No3,0A.0B.0F"}, {"No2,5", "No2,05"},
        {"No2,", "No2,"},             {"No2,00.01", "No2,00.01"},     {"No4,2", "No4,2"},
        {"0:00-FF", "0:00-FF"},       {"No1,No2 model", "No1,No2 model"},
        {"No10,..", "No10,.."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SettingConversion::convertLine(QString::fromLatin1(c.in)),
                  QString::fromLatin1(c.out))
            << c.in;
    }
}

TEST_F(SettingConversionTest, ConvertsEveryModelAndKeepsTheOriginals)
{
    home.write(u2(QStringLiteral("ModelA")), kOldFile);
    home.write(u2(QStringLiteral("ModelB")), kOldFile);
    // Only the NTSC U2 file of a model is handled.
    home.write(QStringLiteral("Model/ModelA/PAL/E/ModelA-E.cfg"), kOldFile);

    const auto run = conversion().convertFiles(callbacks());
    EXPECT_EQ(run.converted, 2);
    EXPECT_FALSE(run.stopped);
    EXPECT_TRUE(failures.isEmpty());
    // One progress text for each converted model, then an empty text closing the run.
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Converting Model: ModelA"),
                                     QStringLiteral("Converting Model: ModelB"), QString()}));
    for (const QString &model : {QStringLiteral("ModelA"), QStringLiteral("ModelB")}) {
        EXPECT_EQ(home.read(u2(model)), kConverted);
        EXPECT_EQ(home.read(u2(model) + QStringLiteral(".old")), kOldFile);
        EXPECT_EQ(home.read(u2(model) + QStringLiteral(".new")), kConverted);
    }
    EXPECT_EQ(home.read(QStringLiteral("Model/ModelA/PAL/E/ModelA-E.cfg")), kOldFile);
    // The run also moves Language.dat from Font=1 and Version=2.1 to Font=2 and Version=3.0.
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=3.0\r\n");
}

TEST_F(SettingConversionTest, SecondConversionFindsNothingAndTouchesNothing)
{
    home.write(u2(QStringLiteral("ModelA")), kOldFile);
    ASSERT_EQ(conversion().convertFiles(callbacks()).converted, 1);
    // Language.dat gets a version past 3.0 and the .old copy is removed, so a second conversion or
    // a second backup would show in the checks below.
    home.write(QStringLiteral("Language.dat"), "Font=2\r\nVersion=3.1\r\n");
    QFile::remove(home.file(u2(QStringLiteral("ModelA")) + QStringLiteral(".old")));

    const auto again = conversion().convertFiles(callbacks());
    // A file that already carries the version line is not counted again, and neither its .old copy
    // nor Language.dat is written.
    EXPECT_EQ(again.converted, 0);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(home.read(u2(QStringLiteral("ModelA"))), kConverted);
    EXPECT_FALSE(QFile::exists(home.file(u2(QStringLiteral("ModelA")) + QStringLiteral(".old"))));
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=3.1\r\n");
}

TEST_F(SettingConversionTest, ModelWithoutItsFileAsksAndNoStopsTheRun)
{
    // Alpha has its U2 folder but no setting file, so the run asks the failure callback about that
    // file's full path.
    home.mkdir(QStringLiteral("Model/Alpha/NTSC/U2"));
    home.write(u2(QStringLiteral("Beta")), kOldFile);

    // With the callback answering true, the run passes over Alpha and still converts Beta.
    const auto goOn = conversion().convertFiles(callbacks(true));
    EXPECT_EQ(failures, QStringList{home.file(u2(QStringLiteral("Alpha")))});
    EXPECT_EQ(goOn.converted, 1);
    EXPECT_FALSE(goOn.stopped);

    // Beta is written back in the old format so the second run has work again.
    home.write(u2(QStringLiteral("Beta")), kOldFile);
    failures.clear();
    // Answering false stops the run, so Beta is left unconverted, yet the progress still ends with
    // the closing empty text.
    const auto stop = conversion().convertFiles(callbacks(false));
    EXPECT_TRUE(stop.stopped);
    EXPECT_EQ(stop.converted, 0);
    EXPECT_EQ(home.read(u2(QStringLiteral("Beta"))), kOldFile);
    EXPECT_EQ(progress.last(), QString());
}

TEST_F(SettingConversionTest, RestoreBringsBackTheOriginalsAndTheOldProgram)
{
    home.write(u2(QStringLiteral("ModelA")), kOldFile);
    home.write(u2(QStringLiteral("ModelB")), kOldFile);
    const auto files = programsInHome();
    // Both program files exist, so the run replaces the installed program with the new one and
    // keeps the old one as the backup.
    home.write(QDir(home.path()).relativeFilePath(files.installed), "old program");
    home.write(QDir(home.path()).relativeFilePath(files.newProgram), "new program");

    const auto run = conversion().convertFiles(callbacks());
    ASSERT_EQ(run.converted, 2);
    EXPECT_TRUE(run.programUpdated);
    EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
    EXPECT_EQ(home.read(QDir(home.path()).relativeFilePath(files.installed)), "new program");
    EXPECT_EQ(home.read(QDir(home.path()).relativeFilePath(files.backup)), "old program");

    progress.clear();
    // Restoring brings back each model's .old file and the backed-up program, and sets
    // Language.dat back to Version=2.1 while Font stays at 2.
    const auto restore = conversion().restoreFiles(callbacks());
    EXPECT_EQ(restore.restored, 2);
    EXPECT_TRUE(restore.programRestored);
    EXPECT_EQ(progress.first(), QStringLiteral("Restoring Model: ModelA"));
    EXPECT_EQ(home.read(u2(QStringLiteral("ModelA"))), kOldFile);
    EXPECT_EQ(home.read(u2(QStringLiteral("ModelB"))), kOldFile);
    EXPECT_EQ(home.read(QDir(home.path()).relativeFilePath(files.installed)), "old program");
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=2.1\r\n");
}

TEST_F(SettingConversionTest, ProgramFileStepsFollowWhatExists)
{
    const auto files = programsInHome();
    const QString installed = QDir(home.path()).relativeFilePath(files.installed);
    const QString backup = QDir(home.path()).relativeFilePath(files.backup);
    const QString fresh = QDir(home.path()).relativeFilePath(files.newProgram);

    // Neither the new nor the installed program exists, so both are reported and nothing is
    // updated.
    auto run = conversion().convertFiles(callbacks());
    EXPECT_TRUE(run.newProgramMissing);
    EXPECT_TRUE(run.installedMissing);
    EXPECT_FALSE(run.programUpdated);

    home.write(fresh, "new program");
    // With only the new program present, the installed one is still reported missing.
    run = conversion().convertFiles(callbacks());
    EXPECT_FALSE(run.newProgramMissing);
    EXPECT_TRUE(run.installedMissing);

    // An earlier backup is never overwritten: it holds the program before any update.
    home.write(installed, "current program");
    home.write(backup, "first program");
    run = conversion().convertFiles(callbacks());
    EXPECT_FALSE(run.programUpdated);
    EXPECT_EQ(home.read(installed), "current program");
    EXPECT_EQ(home.read(backup), "first program");

    // Without the backup the program cannot be restored, and restoreFiles reports this through
    // backupMissing.
    QFile::remove(home.file(backup));
    const auto restore = conversion().restoreFiles(callbacks());
    EXPECT_TRUE(restore.backupMissing);
    EXPECT_FALSE(restore.programRestored);
    EXPECT_EQ(restore.restored, 0);
}

TEST_F(SettingConversionTest, ProgramFilesOnlyForAProgramKeptInTheHome)
{
    const QString newFolder = home.file(QStringLiteral("newbuild"));
    // A trailing slash on the home still counts as the home. The new program keeps the installed
    // file's name inside the new folder, and the backup adds .old to the installed path.
    const auto inHome = SettingConversion::programFilesFor(newFolder, home.path() + "/",
                                                           home.file(QStringLiteral("tavrel")));
    ASSERT_TRUE(inHome.has_value());
    EXPECT_EQ(inHome->installed, home.file(QStringLiteral("tavrel")));
    EXPECT_EQ(inHome->newProgram, newFolder + QStringLiteral("/tavrel"));
    EXPECT_EQ(inHome->backup, home.file(QStringLiteral("tavrel.old")));

    home.mkdir(QStringLiteral("bin"));
    // A program outside the home, one in a subfolder of the home, and an empty path all get no
    // program files.
    for (const QString &program : {QStringLiteral("/usr/bin/tavrel"),
                                   home.file(QStringLiteral("bin/tavrel")), QString()}) {
        EXPECT_FALSE(SettingConversion::programFilesFor(newFolder, home.path(), program))
            << program.toStdString();
    }
}

TEST_F(SettingConversionTest, ProgramKeptElsewhereIsLeftAlone)
{
    // A system installation: the home holds no program, and any program file that happens
    // to lie there or in the current folder is not touched.
    home.write(u2(QStringLiteral("ModelA")), kOldFile);
    home.write(QStringLiteral("newbuild/tavrel"), "new program");
    home.write(QStringLiteral("tavrel"), "some file");
    // With std::nullopt for the program files, runs convert and restore the models but handle no
    // program, even with tavrel and newbuild/tavrel present.
    const SettingConversion elsewhere(home.file(QStringLiteral("Model")), home.path(),
                                      std::nullopt);

    const auto run = elsewhere.convertFiles(callbacks());
    EXPECT_EQ(run.converted, 1);
    EXPECT_FALSE(run.newProgramMissing);
    EXPECT_FALSE(run.installedMissing);
    EXPECT_FALSE(run.programUpdated);
    EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
    EXPECT_EQ(home.read(QStringLiteral("tavrel")), "some file");
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("tavrel.old"))));

    // A tavrel.old in the home is still not taken as a backup, and backupMissing stays false
    // because no program step runs.
    home.write(QStringLiteral("tavrel.old"), "older file");
    const auto restore = elsewhere.restoreFiles(callbacks());
    EXPECT_EQ(restore.restored, 1);
    EXPECT_FALSE(restore.backupMissing);
    EXPECT_FALSE(restore.programRestored);
    EXPECT_EQ(home.read(QStringLiteral("tavrel")), "some file");
    EXPECT_EQ(home.read(u2(QStringLiteral("ModelA"))), kOldFile);
}
