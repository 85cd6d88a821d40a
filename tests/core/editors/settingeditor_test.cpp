/*
 * Checks SettingEditor, which edits a model's settings. The tests cover the mapping of its page
 * boxes to pages 0 to F and the sub pages 17, 18 and 1A to 1F, and the write-enable list with its
 * add guard. They also cover the order of the checks before saving and the lines setting() builds.
 * Files are opened and saved as Model/<model>/<system>/<destination>/<model>-<destination>.cfg.
 * Open takes the model name from the file name and returns what it left out. Save writes only to
 * the opened file, and only while the model name still matches.
 */
#include "core/editors/settingeditor.h"

#include "support/temphome.h"
#include "unwritablefolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tavrel;
using tavrel::test::TempHome;
using tavrel::test::UnwritableFolder;

namespace {

// Each entry's "page:address:data" text, in list order, for whole-list comparisons.
QStringList entryTexts(const SettingEditor &editor)
{
    QStringList texts;
    for (const WriteEnableEntry &e : editor.entries())
        texts << e.text();
    return texts;
}

/// An editor whose every check passes: page 0 and one write-enable entry.
SettingEditor completeEditor(int language = 2)
{
    SettingEditor editor(language);
    editor.modelName = QStringLiteral("KQZ");
    editor.pages[0] = true;
    // Page 0, address F0, data 5A; the entry reads "0:F0:5A".
    editor.add(QStringLiteral("0"), QStringLiteral("F0"), QStringLiteral("5A"));
    return editor;
}

} // namespace

TEST(SettingEditor, PageBoxesAreThePagesTheWriterLists)
{
    const QList<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF,
                                 0x17, 0x18, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};
    // Each box maps to its page and back. Below, pages in the gaps (10 to 16 and 19), pages past
    // 1F and negative pages all give -1.
    for (int box = 0; box < SettingEditor::PageBoxes; ++box) {
        EXPECT_EQ(SettingEditor::pageOfBox(box), expected.at(box)) << box;
        EXPECT_EQ(SettingEditor::boxOfPage(expected.at(box)), box) << box;
    }
    for (int page : {0x10, 0x16, 0x19, 0x20, -1})
        EXPECT_EQ(SettingEditor::boxOfPage(page), -1) << page;
}

TEST(SettingEditor, AddGuardTakesOneAddUntilANewPageOrAddressIsTyped)
{
    SettingEditor editor;
    // The first add sets the guard, so a second add without new input is Guarded and stores
    // nothing.
    EXPECT_EQ(editor.add(QStringLiteral("1"), QStringLiteral("1f"), QStringLiteral("a5")),
              SettingEditor::AddOutcome::Added);
    EXPECT_TRUE(editor.addGuard());
    EXPECT_EQ(editor.add(QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("00")),
              SettingEditor::AddOutcome::Guarded);

    // Data alone, or half an address, is no new input.
    editor.addressTyped(QStringLiteral("2"));
    editor.pageTyped(QString());
    EXPECT_TRUE(editor.addGuard());
    // A full two-digit address lifts the guard.
    editor.addressTyped(QStringLiteral("20"));
    EXPECT_FALSE(editor.addGuard());
    EXPECT_EQ(editor.add(QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("00")),
              SettingEditor::AddOutcome::Added);
    // A typed page lifts the guard again after the second add.
    editor.pageTyped(QStringLiteral("3"));
    EXPECT_FALSE(editor.addGuard());
    // Hex letters are stored in upper case, and "00" data is kept.
    EXPECT_EQ(entryTexts(editor), (QStringList{QStringLiteral("1:1F:A5"),
                                               QStringLiteral("2:20:00")}));
}

TEST(SettingEditor, AddRefusesWhatIsNoPageAddressAndDataInHex)
{
    struct Case {
        const char *page, *address, *data;
    };
    // Each case breaks one rule: the page must be one hex digit, and the address and data exactly
    // two hex digits, with no spaces, signs or full-width digits.
    for (const Case &c : {Case{"", "10", "55"}, Case{"G", "10", "55"}, Case{"12", "10", "55"},
                          Case{"1", "1", "55"}, Case{"1", "1G", "55"}, Case{"1", "10", "5"},
                          Case{"1", "10", "5 "}, Case{"1", "10", "+5"}, Case{"1", "１0", "55"}}) {
        SettingEditor editor;
        EXPECT_EQ(editor.add(QString::fromUtf8(c.page), QString::fromUtf8(c.address),
                             QString::fromUtf8(c.data)),
                  SettingEditor::AddOutcome::Refused)
            << c.page << ":" << c.address << ":" << c.data;
        // A refused add neither stores an entry nor sets the guard.
        EXPECT_TRUE(editor.entries().isEmpty());
        EXPECT_FALSE(editor.addGuard());
    }
}

TEST(SettingEditor, ChangeAndDeleteTakeTheEntryOut)
{
    SettingEditor editor;
    editor.add(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("55"));
    // Without this page input, the second add would be Guarded.
    editor.pageTyped(QStringLiteral("2"));
    editor.add(QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("AA"));
    // take removes entry 0 and hands it back, leaving one entry, so index 1 no longer exists.
    const auto taken = editor.take(0);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->text(), QStringLiteral("1:10:55"));
    EXPECT_FALSE(editor.take(1).has_value());
    EXPECT_FALSE(editor.remove(-1));
    EXPECT_TRUE(editor.remove(0));
    EXPECT_TRUE(editor.entries().isEmpty());
}

TEST(SettingEditor, ChecksComeInOrderEachWithItsFocus)
{
    SettingEditor editor;
    // Everything wrong at once; each repair brings the next refusal.
    editor.pages[16] = true; // Page17: the sub page switch is used
    // Box 16 is page 17, so the four sub page fields are checked first; field 2 is blank.
    editor.subPage = {QStringLiteral("F"), QStringLiteral("F0"), QStringLiteral(" "),
                      QStringLiteral("0")};
    editor.modelName.clear();

    auto problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, QStringLiteral("You must Provide ALL Sub Page Data"));
    EXPECT_EQ(problem->title, QStringLiteral("Sub Page Data Missing"));
    EXPECT_EQ(problem->icon, MsgIcon::Critical);
    EXPECT_EQ(problem->focus, SettingField::SubPage);
    // subPageBox names the field at fault so the caller can focus it.
    EXPECT_EQ(problem->subPageBox, 2);

    editor.subPage[2] = QStringLiteral("1");
    problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, QStringLiteral("Input the model name."));
    EXPECT_EQ(problem->title, QStringLiteral("Input of the model name"));
    EXPECT_EQ(problem->focus, SettingField::ModelName);
    // The one-digit values got their leading "0" on the way.
    EXPECT_EQ(editor.subPage, (std::array<QString, 4>{"0F", "F0", "01", "00"}));

    // A name with path parts is refused, still with the focus on the model name.
    editor.modelName = QStringLiteral("../KQZ");
    problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->text.contains(QStringLiteral("cannot be used as a name")));
    EXPECT_EQ(problem->focus, SettingField::ModelName);

    // A sub page box alone is no page in use.
    editor.modelName = QStringLiteral("KQZ-WE9");
    problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text,
              QStringLiteral("Check the use page, and input the range of the use address."));
    EXPECT_EQ(problem->focus, SettingField::FirstPageBox);

    // 17 pages do not fit the data screen's 16 page tabs.
    for (int box = 0; box < SettingEditor::NormalPageBoxes; ++box)
        editor.pages[box] = true;
    problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text,
              QStringLiteral("17 pages are checked. The data screen shows 16 pages at most."));
    EXPECT_EQ(problem->focus, SettingField::FirstPageBox);

    // Unchecking box 16 leaves sixteen pages, so the write-enable list is checked next.
    editor.pages[16] = false;
    problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, QStringLiteral("Write enable is not input."));
    EXPECT_EQ(problem->focus, SettingField::WriteEnablePage);

    editor.add(QStringLiteral("0"), QStringLiteral("F0"), QStringLiteral("5A"));
    editor.prohibition = {QStringLiteral("3"), QStringLiteral("F"), QStringLiteral("5")};
    // With an entry in the list every check passes, and the pass still pads the prohibition
    // address "F" to "0F".
    EXPECT_FALSE(editor.check());
    EXPECT_EQ(editor.prohibition.address, QStringLiteral("0F"));
}

TEST(SettingEditor, ChecksSpeakTheEditorsLanguage)
{
    SettingEditor editor(1);
    // A fresh editor has no sub page box checked, so its first refusal is the missing model name,
    // here in language 1.
    const auto problem = editor.check();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, QStringLiteral("機種名を入力して下さい。"));
    EXPECT_EQ(problem->title, QStringLiteral("機種名の入力"));
}

TEST(SettingEditor, SettingHoldsTheBoxesInTheWritersOrder)
{
    SettingEditor editor = completeEditor();
    editor.pages[0xA] = true;
    editor.pages[SettingEditor::boxOfPage(0x17)] = true;
    editor.subPage = {QStringLiteral("0F"), QStringLiteral("F0"), QStringLiteral("01"),
                      QStringLiteral("00")};
    editor.prohibition = {QStringLiteral("3"), QStringLiteral("1F"), QStringLiteral("5")};
    // Normal pages go to No2 and sub pages to No3, each followed by one "page:00-FF" line per
    // page. No4 gives the entry count before the entries. No5 joins the sub page fields with
    // commas and a colon before the last one. No10 joins the prohibition fields with dots.
    const QStringList lines = editor.setting().lines();
    EXPECT_EQ(lines, (QStringList{"Version=3.1", "No1,KQZ", "No2,00", "00:00-FF", "No3,0A.17",
                                  "0A:00-FF", "17:00-FF", "No4,1", "0:F0:5A",
                                  "No5,0F,F0,01:00", "No10,3.1F.5"}));

    // Without a sub page box the file has no sub page switch.
    editor.pages[SettingEditor::boxOfPage(0x17)] = false;
    EXPECT_FALSE(editor.setting().subPage.has_value());
}

class SettingEditorOpen : public testing::Test {
protected:
    /// Writes a setting file below Model/<model>/<system>/<destination>/ and returns its path.
    QString file(const QString &relative, const QByteArray &text)
    {
        // Writes relative to Model/ in the temporary home, then returns the absolute path that
        // open and save take.
        m_home.write(QStringLiteral("Model/") + relative, text);
        return m_home.file(QStringLiteral("Model/") + relative);
    }

    TempHome m_home;
};

TEST_F(SettingEditorOpen, ReadsTheFileIntoTheBoxes)
{
    // No1 names another model. No2 lists pages 00 and 05, and No3 lists 0F and the sub page 1A.
    const QString path =
        file(QStringLiteral("KQZ-WE9/PAL/E32/KQZ-WE9-E32.cfg"),
             "Version=3.1\r\nNo1,Other name\r\nNo2,00.05\r\n00:00-FF\r\n05:00-FF\r\n"
             "No3,0F.1A\r\n0F:00-FF\r\n1A:00-FF\r\nNo4,2\r\n0:F0:5A\r\n0:F1:A5\r\n"
             "No5,0E,F8,02:00\r\nNo10,3.1F.5\r\n");
    SettingEditor editor;
    ASSERT_TRUE(editor.open(path));
    // The model name comes from the file name.
    EXPECT_EQ(editor.modelName, QStringLiteral("KQZ-WE9"));
    EXPECT_EQ(editor.openedModelName(), QStringLiteral("KQZ-WE9"));
    EXPECT_EQ(editor.system, QStringLiteral("PAL"));
    ASSERT_TRUE(editor.opened());
    EXPECT_EQ(editor.opened()->destination, QStringLiteral("E32"));
    // Only the boxes of pages 0, 5, F and 1A are checked.
    for (int box = 0; box < SettingEditor::PageBoxes; ++box) {
        const bool listed = box == 0 || box == 5 || box == 0xF
                            || box == SettingEditor::boxOfPage(0x1A);
        EXPECT_EQ(editor.pages[box], listed) << box;
    }
    EXPECT_EQ(entryTexts(editor), (QStringList{"0:F0:5A", "0:F1:A5"}));
    EXPECT_EQ(editor.subPage, (std::array<QString, 4>{"0E", "F8", "02", "00"}));
    EXPECT_EQ(editor.prohibition,
              (KeyProhibitionSetting{QStringLiteral("3"), QStringLiteral("1F"),
                                     QStringLiteral("5")}));
}

TEST_F(SettingEditorOpen, TwelveWriteEnableEntries)
{
    QByteArray text = "Version=3.1\r\nNo2,00\r\n00:00-FF\r\nNo4,12\r\n";
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("0:%1:5A\r\n").arg(0xF0 + i, 2, 16).toUpper().toLatin1();
    text += "No10,..\r\n";
    SettingEditor editor;
    ASSERT_TRUE(editor.open(file(QStringLiteral("KQZ/NTSC/J/KQZ-J.cfg"), text)));
    // All twelve announced entries are read.
    ASSERT_EQ(editor.entries().size(), 12);
    EXPECT_EQ(editor.entries().first().text(), QStringLiteral("0:F0:5A"));
    EXPECT_EQ(editor.entries().last().text(), QStringLiteral("0:FB:5A"));
}

TEST_F(SettingEditorOpen, KeyInputProhibitionEmptyOrPartial)
{
    struct Case {
        QByteArray line;
        KeyProhibitionSetting expected;
    };
    const QList<Case> cases = {
        {"No10,..", {}},
        {"No10,", {}},
        {"No10", {}},
        // A field left empty keeps the others in place: read by field, not by position.
        {"No10,3..5", {"3", "", "5"}},
        {"No10,.1F.", {"", "1F", ""}},
        {"No10,a.1f.7", {"A", "1F", "7"}},
    };
    for (const Case &c : cases) {
        SettingEditor editor;
        // Values set beforehand must all be replaced, even by empty fields.
        editor.prohibition = {QStringLiteral("9"), QStringLiteral("99"), QStringLiteral("9")};
        ASSERT_TRUE(editor.open(file(QStringLiteral("KQZ/NTSC/J/KQZ-J.cfg"),
                                     "Version=3.1\r\nNo2,00\r\n00:00-FF\r\nNo4,0\r\n" + c.line
                                         + "\r\n")));
        // Lower-case hex comes back in upper case, and a missing part of the line gives empty
        // fields.
        EXPECT_EQ(editor.prohibition, c.expected) << c.line.toStdString();
    }
}

TEST_F(SettingEditorOpen, AnotherModelLeavesNothingOfTheFirstBehind)
{
    SettingEditor editor;
    // Model A uses sub pages 17 and 1F and has a sub page switch line.
    ASSERT_TRUE(editor.open(file(QStringLiteral("A/NTSC/J/A-J.cfg"),
                                 "Version=3.1\r\nNo3,17.1F\r\n17:00-FF\r\n1F:00-FF\r\nNo4,0\r\n"
                                 "No5,0E,F8,02:00\r\nNo10,..\r\n")));
    EXPECT_TRUE(editor.usesSubPages());

    // No sub page line: the designed switch, and none of A's sub page boxes.
    ASSERT_TRUE(editor.open(file(QStringLiteral("B/PAL/E32/B-E32.cfg"),
                                 "Version=3.1\r\nNo2,01\r\n01:00-FF\r\nNo4,0\r\nNo10,..\r\n")));
    EXPECT_FALSE(editor.usesSubPages());
    EXPECT_EQ(editor.subPage, SettingEditor::designedSubPage());
    // Only B's page 01 is checked after the second open.
    EXPECT_EQ(editor.checkedPages(), 1);
    EXPECT_TRUE(editor.pages[1]);
}

TEST_F(SettingEditorOpen, WhatTheEditorCannotTakeIsNamed)
{
    struct Case {
        QByteArray text;
        QStringList notTaken;
    };
    // Open succeeds in each case. The list it returns names what it dropped, and is empty when it
    // took everything.
    const Case cases[] = {
        {"Version=3.1\r\nNo2,00\r\n00:00-FF\r\nNo4,1\r\n0:20:AA\r\nNo10,..\r\n", {}},
        {"Version=3.1\r\nNo2,00\r\n00:00-FF\r\nNo4,3\r\n0:20:AA\r\nNo10,..\r\n",
         {"The setting file announces 3 write-enable entries but holds 1."}},
        {"Version=3.1\r\nNo2,00.19\r\n00:00-FF\r\n19:00-FF\r\nNo4,0\r\nNo10,..\r\n",
         {"Page \"19\" has no box here and is left out."}},
        {"Version=3.1\r\nNo2,00.2C\r\n00:00-FF\r\n2C:00-FF\r\nNo4,0\r\nNo10,..\r\n",
         {"Page \"2C\" has no box here and is left out."}},
    };
    for (const Case &c : cases) {
        SettingEditor editor;
        const Result<QStringList> opened =
            editor.open(file(QStringLiteral("KQZ/NTSC/J/KQZ-J.cfg"), c.text));
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, c.notTaken) << c.text.toStdString();
    }
}

TEST_F(SettingEditorOpen, AFileThatCannotBeReadChangesNothing)
{
    SettingEditor editor = completeEditor();
    // The path is built but never written, so the file does not exist.
    const auto opened = editor.open(m_home.file(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg")));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(opened.error().text.startsWith(QStringLiteral("The setting file cannot be "
                                                              "opened.\n")));
    // The editor keeps its model name and its entry, and has no opened file.
    EXPECT_EQ(editor.modelName, QStringLiteral("KQZ"));
    EXPECT_EQ(editor.entries().size(), 1);
    EXPECT_FALSE(editor.opened());
}

TEST_F(SettingEditorOpen, SaveWritesTheOpenedFileOnlyForTheOpenedModel)
{
    const QString path = file(QStringLiteral("KQZ/NTSC/E-2/KQZ-E-2.cfg"),
                              "Version=3.1\r\nNo1,KQZ\r\nNo2,00\r\n00:00-FF\r\nNo4,1\r\n"
                              "0:F0:5A\r\nNo10,..\r\n");
    SettingEditor editor;
    ASSERT_TRUE(editor.open(path));
    // After open, the save path is the opened file, since the model name KQZ matches.
    EXPECT_EQ(editor.savePath(), path);
    editor.pages[3] = true;
    ASSERT_TRUE(editor.save());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Lines end in CRLF, and page 03 joins No2 with its own range line. There is no No3 or No5
    // line, since no sub page is used.
    EXPECT_EQ(written.readAll(), QByteArray("Version=3.1\r\nNo1,KQZ\r\nNo2,00.03\r\n00:00-FF\r\n"
                                            "03:00-FF\r\nNo4,1\r\n0:F0:5A\r\nNo10,..\r\n"));

    // Data Clear keeps the opened file: the same name typed again saves there.
    editor.clear();
    // clear empties the model name, which empties the save path, while the opened file is still
    // remembered.
    EXPECT_TRUE(editor.savePath().isEmpty());
    editor.modelName = QStringLiteral("KQZ");
    EXPECT_EQ(editor.savePath(), path);
    editor.modelName = QStringLiteral("KQZ2");
    EXPECT_TRUE(editor.savePath().isEmpty());
    // With no save path, save fails.
    EXPECT_FALSE(editor.save());
}

TEST_F(SettingEditorOpen, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    const QByteArray old = "Version=3.1\r\nNo2,00\r\n00:00-FF\r\nNo4,0\r\nNo10,..\r\n";
    const QString path = file(QStringLiteral("KQZ/NTSC/J/KQZ-J.cfg"), old);
    SettingEditor editor;
    ASSERT_TRUE(editor.open(path));
    editor.pages[7] = true;
    // The file's folder is made unwritable while locked lives.
    const UnwritableFolder locked(QFileInfo(path).path());
    if (!locked.ok())
        GTEST_SKIP() << "no way to make a folder read-only for this user here";
    const auto saved = editor.save();
    EXPECT_FALSE(saved);
    // The error names the file that could not be written.
    EXPECT_TRUE(saved.error().text.contains(path)) << saved.error().text.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
}
