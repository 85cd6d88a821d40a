// The model session: the setting file of the current selection, parsed once, and what every
// reader takes from it.

#include "core/modelcfg/modelsession.h"

#include "core/context/appcontext.h"
#include "core/transfer/settingreaders.h"
#include "core/unit/checklink.h"
#include "core/unit/simulatedcamcorder.h"

#include "../transfer/mockedcontext.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using ::testing::_;
using ::testing::Return;
using State = ModelSession::State;

// A usable file: two RAM pages with range lines, one write-enable entry 0:10:55, a sub page line,
// and a key prohibition of 3.1F.5.
const QByteArray kGoodFile = "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\n"
                             "No4,1\r\n0:10:55\r\nNo5,0F,F0,01:00\r\nNo10,3.1F.5\r\n";

// One load outcome: the state, whether the file text was read, and part of the expected error.
struct LoadCase {
    const char *name;
    const char *file; ///< name in the home; "" for no path at all
    State state;
    bool fileRead;
    const char *error; ///< part of the error text; nullptr: no error
};

class ModelSessionLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    ModelSessionLoad()
    {
        home.write(QStringLiteral("good.cfg"), kGoodFile);
        // Seventeen pages: more than the data screen has tabs. What else it holds still holds.
        home.write(QStringLiteral("big.cfg"),
                   "Version=3.1\r\nNo1,BIG\r\nNo2,00.01.02.03.04.05.06.07.08.09\r\n"
                   "No3,0A.0B.0C.0D.0E.0F.17\r\nNo4,1\r\n0:10:55\r\nNo5,0F,F0,01:00\r\n"
                   "No10,..\r\n");
        // A folder with the name of a setting file, which exists but cannot be read as one.
        home.mkdir(QStringLiteral("folder.cfg"));
    }
    test::TempHome home;
};

TEST_P(ModelSessionLoad, SaysWhyAFileCannotBeUsedAndKeepsWhatWasRead)
{
    const LoadCase &c = GetParam();
    // An empty file name gives an empty path, as when nothing is selected.
    const QString path = *c.file ? home.file(QString::fromUtf8(c.file)) : QString();
    ModelSession session;
    const Result<void> loaded = session.load(path);

    EXPECT_EQ(session.state(), c.state);
    EXPECT_EQ(session.fileRead(), c.fileRead);
    // The session keeps the path whatever the outcome.
    EXPECT_EQ(session.path(), path);
    // The result fails exactly when an error is expected, and the session holds the same error
    // text.
    EXPECT_EQ(loaded.ok(), c.error == nullptr);
    EXPECT_EQ(session.error(), loaded.error().text);
    if (c.error) {
        EXPECT_TRUE(loaded.error().text.contains(QString::fromUtf8(c.error)))
            << qPrintable(loaded.error().text);
    }
    // A file that was read keeps its write-enable list and its switch, usable or not.
    EXPECT_EQ(session.writeEnable().size(), c.fileRead ? 1 : 0);
    // Only a file that was read supplies the No5 values 0F, F0 and 01:00; otherwise the switch is
    // default-constructed.
    const SubPageSwitch expected = c.fileRead ? SubPageSwitch{0x0F, 0xF0, 0x01, 0x00}
                                              : SubPageSwitch{};
    EXPECT_EQ(session.subPageSwitch(), expected);
}

// An empty path counts as Missing, like an absent file. A folder is Unreadable. A file that parses
// but names 17 pages is read yet Unusable.
INSTANTIATE_TEST_SUITE_P(
    Files, ModelSessionLoad,
    ::testing::Values(LoadCase{"Usable", "good.cfg", State::Ok, true, nullptr},
                      LoadCase{"Missing", "none.cfg", State::Missing, false, "does not exist"},
                      LoadCase{"NoSelection", "", State::Missing, false, "does not exist"},
                      LoadCase{"FolderInItsPlace", "folder.cfg", State::Unreadable, false,
                               "cannot be read"},
                      LoadCase{"SeventeenPages", "big.cfg", State::Unusable, true, "17 pages"}),
    [](const auto &param) { return std::string(param.param.name); });

// A damaged file body that goes between the No1 line and the No10 line.
struct DamageCase {
    const char *name;
    QByteArray lines; ///< between "No1" and "No10"
    const char *reason; ///< part of the error text
};

class ModelSessionDamage : public ::testing::TestWithParam<DamageCase> {};

// A file cut short or broken by hand is refused with a short reason, not read as a setting
// that writes other bytes than the file names, nor written back as another file.
TEST_P(ModelSessionDamage, IsRefusedWithAShortReason)
{
    const DamageCase &c = GetParam();
    test::TempHome home;
    // Every case gets the same version and model lines before its body and the same No10 line
    // after it.
    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\n" + c.lines + "No10,..\r\n");
    ModelSession session;
    const Result<void> loaded = session.load(home.file(QStringLiteral("M-J.cfg")));
    EXPECT_FALSE(loaded.ok());
    // Each kind of damage leaves the file read but Unusable.
    EXPECT_EQ(session.state(), State::Unusable);
    EXPECT_TRUE(session.fileRead());
    EXPECT_TRUE(loaded.error().text.contains(QString::fromUtf8(c.reason)))
        << qPrintable(loaded.error().text);
    // Even for the entry of 100000 characters, which is shown shortened, the error stays within
    // 120 characters.
    EXPECT_LE(loaded.error().text.size(), 120) << qPrintable(loaded.error().text);
}

// The error quotes broken entries, a count that is no number, a No5 line whose first field has one
// digit, and page names of three digits or with a sign.
INSTANTIATE_TEST_SUITE_P(
    Files, ModelSessionDamage,
    ::testing::Values(
        // Written back as "0:1:", whose address reads as "1:".
        DamageCase{"OneCharacterAddress", "No4,1\r\n0:1\r\n", "entry 0:1: of"},
        DamageCase{"EntryWithoutColon", "No4,2\r\n0:10:55\r\n01055\r\n", "entry 01055 of"},
        DamageCase{"PageThatIsNoDigit", "No4,1\r\nG:10:55\r\n", "entry G:10:55 of"},
        DamageCase{"HugeEntry", "No4,1\r\n" + QByteArray(100000, '7') + ":10:55\r\n",
                   "7777..."},
        DamageCase{"ListCutShort", "No4,3\r\n0:10:55\r\n",
                   "announces 3 write-enable entries but holds 1"},
        DamageCase{"CountThatIsNoNumber", "No4,two\r\n0:10:55\r\n", "count \"two\""},
        DamageCase{"SubPageLineOutOfPlace", "No4,0\r\nNo5,F,F0,01:00\r\n",
                   "sub page line \"F,F0,01:00\""},
        DamageCase{"PageOfThreeDigits", "No2,001\r\n001:00-FF\r\nNo4,0\r\n", "\"001\""},
        DamageCase{"PageWithASign", "No2,+1\r\n+1:00-FF\r\nNo4,0\r\n", "\"+1\""}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(ModelSession, HoldsWhatTheReadersTake)
{
    test::TempHome home;
    home.write(QStringLiteral("M-J.cfg"), kGoodFile);
    ModelSession session;
    ASSERT_TRUE(session.load(home.file(QStringLiteral("M-J.cfg"))).ok());

    // kGoodFile starts with Version=3.1, so it counts as versioned.
    EXPECT_TRUE(session.versioned());
    EXPECT_EQ(session.modelName(), QStringLiteral("KQZ"));
    // Page texts drop a leading zero: 00 and 01 become 0 and 1.
    EXPECT_EQ(session.tabPageTexts(), (QStringList{"0", "1"}));
    EXPECT_EQ(session.pageCount(), 2);
    EXPECT_EQ(session.writeEnable(), (QList<WriteEnableEntry>{{"0", "10", "55"}}));
    EXPECT_TRUE(session.hasSubPages());
    // No10,3.1F.5 splits at its dots into three fields.
    EXPECT_EQ(session.prohibition(), (KeyProhibitionSetting{"3", "1F", "5"}));

    // Without a sub page line the transfers switch with all four values 0.
    home.write(QStringLiteral("M-J.cfg"), "version=3.0\r\nNo1,M\r\nNo4,0\r\nNo10,..\r\n");
    // The version key in lower case still marks the file as versioned.
    ASSERT_TRUE(session.load(home.file(QStringLiteral("M-J.cfg"))).ok());
    EXPECT_FALSE(session.hasSubPages());
    EXPECT_EQ(session.subPageSwitch(), (SubPageSwitch{0, 0, 0, 0}));
    EXPECT_TRUE(session.versioned());

    // A file of the older format has no version line.
    home.write(QStringLiteral("M-J.cfg"), "KQZ,00.01\r\n");
    // The load result is left unchecked; the point is only that the text was read and has no
    // version line.
    session.load(home.file(QStringLiteral("M-J.cfg")));
    EXPECT_TRUE(session.fileRead());
    EXPECT_FALSE(session.versioned());
}

TEST(ModelSession, FollowReadsTheFileOncePerSelection)
{
    test::TempHome home;
    home.write(QStringLiteral("A-J.cfg"), kGoodFile);
    home.write(QStringLiteral("B-J.cfg"), "Version=3.1\r\nNo1,B\r\nNo4,0\r\nNo10,..\r\n");
    const QString a = home.file(QStringLiteral("A-J.cfg"));
    const QString b = home.file(QStringLiteral("B-J.cfg"));
    ModelSession session;

    EXPECT_TRUE(session.follow(a).ok()); // nothing loaded yet: loads
    EXPECT_EQ(session.modelName(), QStringLiteral("KQZ"));

    // The same selection is not read again, even when the file changed meanwhile.
    home.write(QStringLiteral("A-J.cfg"), "Version=3.1\r\nNo1,CHANGED\r\nNo4,0\r\nNo10,..\r\n");
    EXPECT_TRUE(session.follow(a).ok());
    EXPECT_EQ(session.modelName(), QStringLiteral("KQZ"));

    EXPECT_TRUE(session.follow(b).ok()); // another selection: loads
    EXPECT_EQ(session.modelName(), QStringLiteral("B"));
    // Coming back after another selection counts as a new selection, so the changed file is read
    // now.
    EXPECT_TRUE(session.follow(a).ok());
    EXPECT_EQ(session.modelName(), QStringLiteral("CHANGED"));

    // A failed load keeps failing for that selection without reading the file again.
    const QString missing = home.file(QStringLiteral("C-J.cfg"));
    EXPECT_FALSE(session.follow(missing).ok());
    home.write(QStringLiteral("C-J.cfg"), kGoodFile);
    // The second follow returns the remembered failure, although the file now exists.
    const Result<void> again = session.follow(missing);
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(again.error().text.contains(QStringLiteral("does not exist")));
    EXPECT_TRUE(session.load(missing).ok()); // an explicit load reads it
}

// One write-enable entry text and the numbers expected from it.
struct EntryCase {
    const char *entry;
    int page; ///< -1: the entry is no camcorder byte
    int address;
    int on;
};

TEST(WriteEnableEntry, IsACamcorderByteOnlyWhenEveryFieldIs)
{
    // The page is one hex digit, lower case counts, and a value of one digit is read too (5 gives
    // 0x05). A page of two digits, a digit that is not hex, only two fields or an empty page each
    // make the entry no byte.
    const std::vector<EntryCase> cases = {
        {"0:10:55", 0, 0x10, 0x55},   {"F:FF:00", 0xF, 0xFF, 0x00}, {"a:1f:a5", 0xA, 0x1F, 0xA5},
        {"0:10:5", 0, 0x10, 0x05},    {"10:10:55", -1, 0, 0},       {"G:10:55", -1, 0, 0},
        {"0:1G:55", -1, 0, 0},        {"0:10", -1, 0, 0},           {":10:55", -1, 0, 0},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.entry);
        const ModelSetting s = ModelSetting::parse(
            QStringLiteral("Version=3.1\r\nNo4,1\r\n%1\r\n").arg(QLatin1String(c.entry)));
        // An entry that is no byte still stays in the list.
        ASSERT_EQ(s.writeEnable.size(), 1);
        const WriteEnableEntry &e = s.writeEnable.first();
        EXPECT_EQ(e.isByte(), c.page >= 0);
        if (c.page < 0)
            continue;
        EXPECT_EQ(e.pageNumber(), c.page);
        EXPECT_EQ(e.addressNumber(), c.address);
        EXPECT_EQ(e.onValue(), c.on);
    }
}

TEST(ModelSession, BytesAndProblemsSplitTheListInFileOrder)
{
    test::TempHome home;
    // Four entries, in the order byte, bad page, byte, empty value.
    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo4,4\r\n1:20:66\r\n"
                                          "G:10:55\r\n2:30:77\r\n3:4:\r\nNo10,..\r\n");
    ModelSession session;
    session.load(home.file(QStringLiteral("M-J.cfg")));
    // The bytes keep file order, and the bad entries go to the problems in the same order.
    EXPECT_EQ(session.writeEnableBytes(),
              (QList<WriteEnableEntry>{{"1", "20", "66"}, {"2", "30", "77"}}));
    const QStringList problems = session.writeEnableProblems();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems.at(0).contains(QStringLiteral("G:10:55")));
    EXPECT_TRUE(problems.at(1).contains(QStringLiteral("3:4:")));
}

TEST(ModelSession, EveryReaderTakesTheFirstOfTwoWriteEnableLists)
{
    test::TempHome home;
    test::MockedContext mocked;
    AppContext &context = mocked.context;
    // Two No4 lists: 2:10:55 first, then two more entries that no reader may use.
    home.write(QStringLiteral("M-J.cfg"), "Version=3.1\r\nNo1,M\r\nNo4,1\r\n2:10:55\r\n"
                                          "No4,2\r\n3:20:66\r\n4:30:77\r\nNo10,..\r\n");
    // Setting the selection is enough, because currentModel loads the file from it.
    context.selection.SettingFilePath = home.file(QStringLiteral("M-J.cfg"));

    EXPECT_EQ(currentModel(context).writeEnable(), (QList<WriteEnableEntry>{{"2", "10", "55"}}));

    // The link check probes its first entry, the transfers write just that one.
    EXPECT_CALL(mocked.unit, SVorn_Read(2, 0x10)).WillOnce(Return(0x55));
    // CheckLink reads page 2 at address 0x10 and expects 0x55 there.
    EXPECT_TRUE(CheckLink(context.camcorder()));
    // The catch-all with Times(0) comes first because gMock tries later expectations first, so any
    // write other than 2, 0x10, 0x55 fails the test.
    EXPECT_CALL(mocked.unit, SVorn_Write(_, _, _)).Times(0);
    EXPECT_CALL(mocked.unit, SVorn_Write(2, 0x10, 0x55)).WillOnce(Return(0));
    // An empty returned text means every write went through.
    EXPECT_TRUE(Set_WriteEnable(context.camcorder(), true).isEmpty());

    // The simulated camcorder gates its memory on the same byte.
    SimulatedCamcorder sim;
    sim.setSelection(&context.selection);
    sim.setModelSession(&context.modelSession);
    // Vorn_Open must return 0 before the list is compared.
    ASSERT_EQ(sim.Vorn_Open(0x378), 0);
    EXPECT_EQ(sim.writeEnableList(), (QList<WriteEnableEntry>{{"2", "10", "55"}}));
}

TEST(ModelSession, CurrentModelFollowsTheContextsSelection)
{
    test::TempHome home;
    test::MockedContext mocked;
    AppContext &context = mocked.context;
    home.write(QStringLiteral("A-J.cfg"), kGoodFile);
    home.write(QStringLiteral("B-J.cfg"), "Version=3.1\r\nNo1,B\r\nNo2,05\r\n05:00-FF\r\n"
                                          "No4,0\r\nNo10,..\r\n");

    // kGoodFile names two pages and B-J.cfg only page 05, so the tab count shows which file is
    // loaded.
    context.selection.SettingFilePath = home.file(QStringLiteral("A-J.cfg"));
    EXPECT_EQ(Count_PageTabs(currentModel(context)), 2);
    context.selection.SettingFilePath = home.file(QStringLiteral("B-J.cfg"));
    // The camcorder's model follows the new selection as well.
    EXPECT_EQ(Count_PageTabs(context.camcorder().model()), 1);
    // currentModel hands out the context's own session, whose path now tracks the selection.
    EXPECT_EQ(&currentModel(context), &context.modelSession);
    EXPECT_EQ(context.modelSession.path(), context.selection.SettingFilePath);
    context.selection.SettingFilePath.clear();
    // With no selection nothing is loaded: there are no tabs and the state is Missing.
    EXPECT_EQ(Count_PageTabs(currentModel(context)), 0);
    EXPECT_EQ(currentModel(context).state(), State::Missing);
}

} // namespace
} // namespace tavrel
