/*
 * Checks how SettingSaveAsPlan turns checked destination boxes and typed names into setting files
 * at Model/<model>/<system>/<destination>/<model>-<destination>.cfg, each with a Usr folder beside
 * it. A plan is built from a root and a model, is given destinations per system through
 * setDestinations, and then runs with a ModelSetting. The outcome lists the files tried, the files
 * written and the failures. A typed name that is no plain folder name stops the run before any
 * folder is made, while a path that fails drops only its own file. The static existing() reads
 * back which boxes and free names the folders already on disk match.
 */
#include "core/editors/settingsaveasplan.h"

#include "core/modelcfg/modelsetting.h"
#include "support/temphome.h"
#include "unwritablefolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace tavrel;
using tavrel::test::TempHome;
using tavrel::test::UnwritableFolder;

namespace {

// Pages 0 and 0xA, of which only page 0 shows up in the RAM page announcement checked below ("ram
// page line = 00").
ModelSetting sampleSetting()
{
    ModelSetting s;
    s.ModelName = QStringLiteral("KQZ");
    s.setPages({0, 0xA});
    s.writeEnable = {{QStringLiteral("0"), QStringLiteral("F0"), QStringLiteral("5A")}};
    return s;
}

// Eight box states, one per box of a system, with the given indexes checked; each index must lie
// in 0..7.
QList<bool> boxes(std::initializer_list<int> checked)
{
    QList<bool> b(8, false);
    for (int i : checked)
        b[i] = true;
    return b;
}

class SettingSaveAsPlanTest : public testing::Test {
protected:
    // The Model folder inside the temporary home, which is the root of every plan in these tests.
    QString root() const { return m_home.file(QStringLiteral("Model")); }
    QString model(const QString &relative) const
    {
        // Absolute path below the Model root, the form in which the plan reports its files.
        return m_home.file(QStringLiteral("Model/") + relative);
    }
    QByteArray text(const ModelSetting &s) const
    {
        // The exact bytes a saved setting file must hold: every line of the setting, the last one
        // included, ended by CRLF and encoded as UTF-8.
        return (s.lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    }

    TempHome m_home;
};

} // namespace

// NTSC boxes 0 and 1 are J and U2. The typed K-7 sits in the second of four free-name slots and is
// written after the box destinations, which gives three files.
TEST_F(SettingSaveAsPlanTest, TwoBoxesAndATypedNameWriteThreeFilesEachWithAUserFolder)
{
    SettingSaveAsPlan plan(root(), QStringLiteral("KQZ"));
    plan.setDestinations(QStringLiteral("NTSC"), boxes({0, 1}),
                         {QString(), QStringLiteral("K-7"), QString(), QString()});
    const auto outcome = plan.run(sampleSetting());
    EXPECT_TRUE(outcome.ok()) << outcome.failures.join('\n').toStdString();
    const QStringList expected = {model("KQZ/NTSC/J/KQZ-J.cfg"), model("KQZ/NTSC/U2/KQZ-U2.cfg"),
                                  model("KQZ/NTSC/K-7/KQZ-K-7.cfg")};
    EXPECT_EQ(outcome.written, expected);
    EXPECT_EQ(plan.files(), expected);
    for (const QString &file : expected) {
        // mid() strips the home path and its slash, so read() gets a path relative to the home;
        // every file must equal the serialised sample setting.
        EXPECT_EQ(m_home.read(file.mid(m_home.path().size() + 1)), text(sampleSetting()))
            << file.toStdString();
        // Each destination folder also gets a Usr subfolder.
        EXPECT_TRUE(QFileInfo(QFileInfo(file).path() + QStringLiteral("/Usr")).isDir());
    }
    // Each file tried announces its RAM page line.
    EXPECT_EQ(outcome.tried, expected);
    EXPECT_EQ(ramPageAnnouncement(sampleSetting()), QStringLiteral("ram page line = 00"));
    // Only NTSC was given destinations, so no PAL folder may appear.
    EXPECT_FALSE(QFileInfo::exists(model("KQZ/PAL")));
}

TEST_F(SettingSaveAsPlanTest, NtscComesFirstThenPalAndANameIsWrittenOnce)
{
    SettingSaveAsPlan plan(root(), QStringLiteral("KQZ"));
    // A plan with no destinations for any system is empty.
    EXPECT_TRUE(plan.empty());
    // PAL boxes 1 and 2 are E32 and CEE. The typed E32 repeats a box and X is typed twice, so each
    // of them is kept once, giving E32, CEE, X.
    plan.setDestinations(QStringLiteral("PAL"), boxes({1, 2}),
                         {QStringLiteral("E32"), QStringLiteral("X"), QStringLiteral("X")});
    // An empty name list is accepted, and NTSC box 7 is JE3. NTSC is set after PAL, yet its files
    // come first.
    plan.setDestinations(QStringLiteral("NTSC"), boxes({7}), {});
    EXPECT_FALSE(plan.empty());
    EXPECT_EQ(plan.destinations(QStringLiteral("PAL")),
              (QStringList{QStringLiteral("E32"), QStringLiteral("CEE"), QStringLiteral("X")}));
    EXPECT_EQ(plan.files(),
              (QStringList{model("KQZ/NTSC/JE3/KQZ-JE3.cfg"), model("KQZ/PAL/E32/KQZ-E32.cfg"),
                           model("KQZ/PAL/CEE/KQZ-CEE.cfg"), model("KQZ/PAL/X/KQZ-X.cfg")}));
}

TEST_F(SettingSaveAsPlanTest, TypedNamesThatAreNoPlainNamesWriteNothing)
{
    // Parent references, separators of either kind and a drive prefix are all refused as
    // destination names.
    for (const QString &typed : {QStringLiteral(".."), QStringLiteral("J/../../x"),
                                 QStringLiteral("a\\b"), QStringLiteral("C:")}) {
        SettingSaveAsPlan plan(root(), QStringLiteral("KQZ"));
        plan.setDestinations(QStringLiteral("NTSC"), boxes({0}), {typed});
        // problem() already shows the refusal once destinations are set, before any run.
        EXPECT_FALSE(plan.problem().isEmpty()) << typed.toStdString();
        const auto outcome = plan.run(sampleSetting());
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.written.isEmpty());
        // Not even the model folder may be created, so the names are checked before any folder is
        // made.
        EXPECT_FALSE(QFileInfo::exists(model("KQZ"))) << typed.toStdString();
    }
}

TEST_F(SettingSaveAsPlanTest, EachFailedPathIsToldAndTheOthersAreWritten)
{
    // A file stands where the U2 folder would go; the J file is a folder.
    m_home.write(QStringLiteral("Model/KQZ/NTSC/U2"), "not a folder");
    m_home.mkdir(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"));
    SettingSaveAsPlan plan(root(), QStringLiteral("KQZ"));
    // NTSC boxes 0, 1 and 2 are J, U2 and CA2, and only CA2 can be written.
    plan.setDestinations(QStringLiteral("NTSC"), boxes({0, 1, 2}), {});
    const auto outcome = plan.run(sampleSetting());
    EXPECT_EQ(outcome.written, QStringList{model("KQZ/NTSC/CA2/KQZ-CA2.cfg")});
    // A folder that could not be made gets no file tried, so no announcement.
    EXPECT_EQ(outcome.tried, (QStringList{model("KQZ/NTSC/J/KQZ-J.cfg"),
                                          model("KQZ/NTSC/CA2/KQZ-CA2.cfg")}));
    // Failures come in box order: first the J file that could not be written, then the U2 folder
    // that could not be made.
    ASSERT_EQ(outcome.failures.size(), 2);
    EXPECT_TRUE(outcome.failures.at(0).contains(model("KQZ/NTSC/J/KQZ-J.cfg")));
    EXPECT_TRUE(outcome.failures.at(1).contains(model("KQZ/NTSC/U2")));
    // The plain file standing in U2's place is left as it was.
    EXPECT_EQ(m_home.read(QStringLiteral("Model/KQZ/NTSC/U2")), QByteArray("not a folder"));
}

TEST_F(SettingSaveAsPlanTest, AReadOnlyDestinationFolderKeepsItsOldFile)
{
    const QByteArray old = "Version=3.1\r\nNo1,KQZ\r\nNo4,0\r\nNo10,..\r\n";
    m_home.write(QStringLiteral("Model/KQZ/PAL/E32/KQZ-E32.cfg"), old);
    // Usr already exists, so the run needs no new folder and can fail only when it writes the
    // setting file.
    m_home.mkdir(QStringLiteral("Model/KQZ/PAL/E32/Usr"));
    // Keeps the destination folder locked until the test ends; the test is skipped where the
    // folder still accepts files.
    const UnwritableFolder locked(model("KQZ/PAL/E32"));
    if (!locked.ok())
        GTEST_SKIP() << "no way to make a folder read-only for this user here";
    SettingSaveAsPlan plan(root(), QStringLiteral("KQZ"));
    plan.setDestinations(QStringLiteral("PAL"), boxes({1}), {});
    const auto outcome = plan.run(sampleSetting());
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_TRUE(outcome.failures.at(0).contains(model("KQZ/PAL/E32/KQZ-E32.cfg")));
    EXPECT_TRUE(outcome.written.isEmpty());
    // The earlier file is kept byte for byte.
    EXPECT_EQ(m_home.read(QStringLiteral("Model/KQZ/PAL/E32/KQZ-E32.cfg")), old);
}

TEST_F(SettingSaveAsPlanTest, ExistingFoldersCheckTheirBoxesOrFillTheFreeOnes)
{
    // Neither .hidden nor the plain file written below becomes an entry, and the nested abc/deeper
    // adds nothing.
    for (const char *name : {"j", "CN5", "eu-1", "Zed", "abc", "def", "ghi", ".hidden"})
        m_home.mkdir(QStringLiteral("Model/KQZ/NTSC/") + QLatin1String(name));
    m_home.mkdir(QStringLiteral("Model/KQZ/NTSC/abc/deeper"));
    m_home.write(QStringLiteral("Model/KQZ/NTSC/file"), "x");
    const auto found = SettingSaveAsPlan::existing(root(), QStringLiteral("KQZ"),
                                                   QStringLiteral("NTSC"));
    // Matching boxes ignores case: j checks box 0 (J) and CN5 checks box 6. The other folders fill
    // the free names in case-insensitive order, which puts Zed fifth, past the four slots.
    EXPECT_EQ(found.checked, boxes({0, 6}));
    // Folders keep their own spelling, so a save goes into them; the fifth is dropped.
    EXPECT_EQ(found.free, (QStringList{QStringLiteral("abc"), QStringLiteral("def"),
                                       QStringLiteral("eu-1"), QStringLiteral("ghi")}));

    // PAL has no folder at all, so no box is checked and no free name is offered.
    const auto none = SettingSaveAsPlan::existing(root(), QStringLiteral("KQZ"),
                                                  QStringLiteral("PAL"));
    EXPECT_EQ(none.checked, boxes({}));
    EXPECT_TRUE(none.free.isEmpty());
    // A model name of .. offers no free names either.
    EXPECT_TRUE(SettingSaveAsPlan::existing(root(), QStringLiteral(".."), QStringLiteral("NTSC"))
                    .free.isEmpty());
}
