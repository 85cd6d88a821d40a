/*
 * Tests passSettingFileGate, which checks the selected model's setting file before the data screen
 * opens and, when it passes, leaves the file read into the context's model session. Each refusal
 * becomes a SettingFileRefusal with text, title and icon. The parameterized cases cover current,
 * converted, older-format, empty and missing files and a page list that is too long. The fixture
 * cases cover a folder in the file's place, an unreadable file, a huge file and a reread after an
 * edit, and a context without a setting path asks for a model.
 */
#include "core/context/appcontext.h"
#include "core/modelcfg/modelsession.h"
#include "core/modelcfg/settingfilegate.h"

#include "../transfer/mockedcontext.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// One gate case: the file to write, whether the gate passes, and, when it refuses, the expected
// start of the text and the exact title.
struct GateCase {
    const char *name;
    const char *content;     ///< nullptr: no file
    bool passes;
    const char *message;     ///< start of the message a front end shows; nullptr: none
    const char *title;
};

/// The gate on the context's selection and model session, as the main menu runs it.
Result<void> gate(AppContext &context)
{
    return passSettingFileGate(context.selection, context.modelSession);
}

class SettingFileGate : public ::testing::TestWithParam<GateCase>,
                        protected test::MockedContext {
protected:
    // Selects model KQZ for destination J with its file at KQZ-J.cfg in the temporary home; each
    // case writes the file itself.
    SettingFileGate()
    {
        context.selection.ModelName = QStringLiteral("KQZ");
        context.selection.Destination = QStringLiteral("J");
        context.selection.Language = 2;
        context.selection.SettingFilePath = home.file(QStringLiteral("KQZ-J.cfg"));
    }
    test::TempHome home;
};

TEST_P(SettingFileGate, AcceptsOrRefusesWithItsMessage)
{
    const GateCase &c = GetParam();
    // A null content leaves the file absent, which the Missing case needs.
    if (c.content)
        home.write(QStringLiteral("KQZ-J.cfg"), c.content);

    const Result<void> passed = gate(context);
    EXPECT_EQ(passed.ok(), c.passes);

    // Passing cases carry no message and end here.
    if (!c.message)
        return;
    const SettingFileRefusal refusal = SettingFileRefusal::of(passed.error());
    EXPECT_TRUE(refusal.text.startsWith(QString::fromUtf8(c.message)))
        << refusal.text.toStdString();
    EXPECT_EQ(refusal.title, QString::fromUtf8(c.title));
    // The icon follows the title: a refusal titled Tavrel shows an exclamation, and the
    // compatibility errors show a critical icon.
    EXPECT_EQ(refusal.icon, refusal.title == QLatin1String("Tavrel") ? MsgIcon::Exclamation
                                                                     : MsgIcon::Critical);
}

// Both Version=3.0 and 3.1 pass and the key matches in any case, while a file without a Version
// line, even an empty file, counts as the older format. TooManyPages lists ten pages in No2 and
// seven in No3, and the refusal gives that total of 17.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingFileGate,
    ::testing::Values(
        GateCase{"Current", "Version=3.1\r\nNo1,KQZ\r\nNo4,0\r\nNo10,..\r\n", true, nullptr, ""},
        GateCase{"Converted", "Version=3.0\r\nNo1,KQZ\r\n", true, nullptr, ""},
        GateCase{"UpperCase", "VERSION=3.1\r\n", true, nullptr, ""},
        GateCase{"OlderFormat", "No1,KQZ\r\nNo2,0.1\r\n", false,
                 "The Configuration file for this model is incompatible with this version of "
                 "Tavrel.\nYou must update the file before you can use it.",
                 "File Compatibility Error"},
        GateCase{"Empty", "", false, "The Configuration file", "File Compatibility Error"},
        GateCase{"Missing", nullptr, false, "KQZ-J.cfg does not exist.", "Tavrel"},
        GateCase{"TooManyPages",
                 "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01.02.03.04.05.06.07.08.09\r\n"
                 "No3,0A.0B.0C.0D.0E.0F.17\r\nNo4,0\r\nNo10,..\r\n",
                 false, "The setting file lists 17 pages", "File Compatibility Error"}),
    [](const auto &param) { return std::string(param.param.name); });

class SettingFileGateProblem : public ::testing::Test, protected test::MockedContext {
protected:
    SettingFileGateProblem()
    {
        context.selection.ModelName = QStringLiteral("KQZ");
        context.selection.Destination = QStringLiteral("J");
        context.selection.Language = 2;
        context.selection.SettingFilePath = home.file(QStringLiteral("KQZ-J.cfg"));
    }
    /// The text of the refusal; fails the test when the gate passes.
    QString refused()
    {
        const Result<void> passed = gate(context);
        EXPECT_FALSE(passed);
        return SettingFileRefusal::of(passed.error()).text;
    }
    test::TempHome home;
};

TEST_F(SettingFileGateProblem, AFolderIsNotReportedAsMissing)
{
    // A folder at the file's path gets its own text instead of the missing-file text.
    home.mkdir(QStringLiteral("KQZ-J.cfg"));
    const QString text = refused();
    EXPECT_FALSE(text.contains(QStringLiteral("does not exist"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("KQZ-J.cfg is a folder"))) << qPrintable(text);
}

TEST_F(SettingFileGateProblem, AnUnreadableFileIsReportedAsUnreadable)
{
    home.write(QStringLiteral("KQZ-J.cfg"), "Version=3.1\r\nNo1,KQZ\r\n");
    // Only the owner write bit is left; the probe below skips the test where this process can read
    // the file anyway.
    QFile::setPermissions(context.selection.SettingFilePath, QFileDevice::WriteOwner);
    QFile probe(context.selection.SettingFilePath);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "file permissions do not apply to this user";
    const QString text = refused();
    EXPECT_TRUE(text.contains(QStringLiteral("KQZ-J.cfg cannot be read"))) << qPrintable(text);
}

TEST_F(SettingFileGateProblem, AHugeFileIsRefusedUnread)
{
    QFile file(context.selection.SettingFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write("Version=3.1\r\n") > 0);
    // qint64(2) << 30 is 2147483648 bytes, so the gate has to refuse the file by its size without
    // reading its content.
    ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse
    file.close();
    EXPECT_TRUE(refused().contains(QStringLiteral("larger than")));
    QFile::remove(context.selection.SettingFilePath);
}

TEST_F(SettingFileGateProblem, TheFileIsReadAgainOnEveryOpeningAndKeptForTheScreen)
{
    home.write(QStringLiteral("KQZ-J.cfg"), "Version=3.1\r\nNo1,KQZ\r\nNo2,00\r\nNo4,0\r\n"
                                            "No10,..\r\n");
    EXPECT_TRUE(gate(context));
    // The data screen opening next takes the session the gate read.
    EXPECT_EQ(&currentModel(context), &context.modelSession);
    EXPECT_EQ(context.modelSession.path(), context.selection.SettingFilePath);
    // The session holds the file's single page 00 from No2, shown as the tab text 0.
    EXPECT_EQ(context.modelSession.tabPageTexts(), QStringList{QStringLiteral("0")});

    // Edited meanwhile (by the setting editor): the next opening takes the new file.
    home.write(QStringLiteral("KQZ-J.cfg"), "No1,KQZ\r\nNo2,0\r\n");
    // The edited file lacks a Version line, so the fresh read refuses it instead of reusing the
    // session from the earlier opening.
    EXPECT_TRUE(refused().startsWith(QStringLiteral("The Configuration file")));
}

TEST(SettingFileGateNoSelection, AsksForAModel)
{
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    ::testing::NiceMock<test::MockInterfaceUnit> unit;
    test::TempHome home;
    // A plain context with only the model name set and no setting file path, so the refusal names
    // the model and asks for one to be selected.
    AppContext context(messages, clock, unit, home.path());
    context.selection.ModelName = QStringLiteral("KQZ");

    const Result<void> passed = gate(context);
    ASSERT_FALSE(passed);
    const SettingFileRefusal refusal = SettingFileRefusal::of(passed.error());
    EXPECT_EQ(refusal.text,
              QStringLiteral("The KQZ model data is not found.  Please set the model with "
                             "modelSelection."));
    EXPECT_EQ(refusal.title, QStringLiteral("Tavrel"));
    EXPECT_EQ(refusal.icon, MsgIcon::Exclamation);
}

} // namespace
} // namespace tavrel
