/*
 * Checks the screen text setters. Each setter returns, for a language, the captions it puts on
 * controls of one or more forms, and a caption is found by its form and objectName. Each item of a
 * setter either names a table id (a base plus an offset, with language 2 reading 4000 higher) or
 * carries fixed text. An item may be English only, in which case language 1 leaves the control's
 * designed caption in place. Languages 0 and 3 get only the fixed captions.
 */
#include "core/app/screentexts.h"
#include "core/app/texttable.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace tavrel;

namespace {

/// The text a list of captions gives the control objectName of form; null when none.
QString captionOf(const QList<ScreenCaption> &captions, const QString &form,
                  const QString &objectName)
{
    // The first matching caption wins.
    for (const ScreenCaption &c : captions) {
        if (c.form == form && c.objectName() == objectName)
            return c.text;
    }
    // No match gives an empty string, which is what a case compares against when the control keeps
    // its designed caption.
    return QString();
}

} // namespace

TEST(ScreenTexts, EveryCaptionNamesATextOfBothLanguages)
{
    // The test expects exactly 14 setters.
    ASSERT_EQ(screenTextSetters().size(), 14);
    for (const ScreenTextSetter &setter : screenTextSetters()) {
        QSet<QString> seen;
        for (const ScreenTextItem &item : setter.items) {
            const QString where = setter.name + QLatin1Char(' ') + item.form + QLatin1Char(' ')
                + controlObjectName(item.control, item.index);
            // Within one setter, each form and control pair may be set only once; a duplicate
            // would let the later caption silently replace the earlier one.
            EXPECT_FALSE(seen.contains(item.form + QLatin1Char('/')
                                       + controlObjectName(item.control, item.index)))
                << "set twice: " << where.toStdString();
            seen.insert(item.form + QLatin1Char('/')
                        + controlObjectName(item.control, item.index));
            EXPECT_FALSE(item.form.isEmpty()) << where.toStdString();
            // A base of 0 marks an item with fixed text and no table id.
            if (item.japaneseBase == 0) {
                EXPECT_FALSE(item.fixed.isEmpty()) << where.toStdString();
                continue;
            }
            const int id = item.japaneseBase + item.offset;
            EXPECT_TRUE(hasText(id + 4000)) << where.toStdString();
            // English-only items must have no language 1 text, and every other item must have one.
            EXPECT_EQ(hasText(id), !item.englishOnly) << where.toStdString();
        }
    }
}

TEST(ScreenTexts, CaptionsOfBothLanguages)
{
    using Setter = std::function<QList<ScreenCaption>(int)>;
    struct Case {
        Setter setter;
        const char *form;
        const char *control; // objectName; "" for the window caption
        QString english;
        QString japanese;    // null: the control keeps its designed caption in Japanese
    };
    const QString plural = QStringLiteral("(The plural is possible.)");
    const Case cases[] = {
        {SetDataScreenTexts, "Cyo_FrmMain", "MnuAllPage",
         QStringLiteral("Load Cam Data from File"), QStringLiteral("Load Cam Data from File")},
        {SetDataScreenTexts, "Cyo_FrmMain", "MnuFlexViewOn", QStringLiteral(" On"),
         QStringLiteral(" ｵﾝ")},
        {SetDataScreenTexts, "Cyo_FrmMain", "L_Data", QStringLiteral("Data"),
         QStringLiteral("Data")},
        {SetMenuTexts, "FrmMenu", "Label1", QStringLiteral("TAVREL SYSTEM"),
         QStringLiteral("TAVREL ｼｽﾃﾑ")},
        {SetMenuTexts, "FrmMenu", "Label2_5", QStringLiteral("* &End"),
         QStringLiteral("* &End")},
        {SetTestMenuTexts, "FrmSubMenu", "", QStringLiteral("Test menu"),
         QStringLiteral("調整ﾒﾆｭｰ")},
        {SetTestMenuTexts, "FrmSubMenu", "Command1", QStringLiteral("To menu"),
         QStringLiteral("ﾒﾆｭｰへ")},
        {SetModelSelectTexts, "FrmKisyu", "Option2_1", QStringLiteral("English"),
         QStringLiteral("英語")},
        {SetSaveTexts, "Cyo_FrmDsave", "CmdSave", QStringLiteral("SAVE  "),
         QStringLiteral("SAVE  ")},
        {SetSettingEditorTexts, "Cyo_FrmSetCfg", "ChkPage_15", QStringLiteral("PageF"),
         QStringLiteral("PageF")},
        {SetSettingEditorTexts, "Cyo_FrmSetCfg", "Command7", QStringLiteral("To menu"),
         QStringLiteral("ﾒﾆｭｰへ")},
        {SetSettingEditorTexts, "Cyo_FrmSetCfg", "Label10", QStringLiteral("Bit"),
         QStringLiteral("Bit")},
        {SetSaveAsTexts, "Cyo_FrmSetDir2", "Label3", plural, QString()},
        {SetDbMakerTexts, "Kce_FrmStart", "Command1", QStringLiteral("Is it a new making?"),
         QStringLiteral("新規作成ですか？")},
        {SetDbMakerTexts, "Kce_FrmMkDB", "Command2_0", QStringLiteral("Add"),
         QStringLiteral("追加")},
        {SetDbMakerTexts, "Kce_FrmMkDB", "Command6", QStringLiteral("To menu"),
         QStringLiteral("ﾒﾆｭｰへ")},
        {SetSwitchCheckTexts, "Key_FrmKChk3", "Label2",
         QStringLiteral("Do not disconnect power or data cable while executing."),
         QStringLiteral("実行中に通信ｹｰﾌﾞﾙを抜いたり、電源を切らないで下さい。")},
        {SetProcessRunTexts, "Atm_Execution", "Label2_2", QStringLiteral("Action"),
         QStringLiteral("動作")},
        {SetListEditorTexts, "Atm_FrmNmlBaseSet", "Opt_0", QStringLiteral("Normal"),
         QStringLiteral("Normal")},
        {SetListEditorTexts, "Atm_FrmNmlBaseSet", "Opt_2", QStringLiteral("Wait"),
         QStringLiteral("待ち")},
        {SetButtonSetupTexts, "Atm_FrmBtSet", "", QStringLiteral("Setup Button"),
         QStringLiteral("ﾎﾞﾀﾝ設定")},
        {SetProcessStartTexts, "Atm_FrmStart", "MnuEditorStart", QStringLiteral("Editor"),
         QStringLiteral("ｴﾃﾞｨﾀ")},
    };
    for (const Case &c : cases) {
        const QString form = QLatin1String(c.form);
        const QString control = QLatin1String(c.control);
        // Language 2 gives the English caption and language 1 the Japanese one, which in some
        // cases is the same English text.
        EXPECT_EQ(captionOf(c.setter(2), form, control), c.english) << c.form << " " << c.control;
        EXPECT_EQ(captionOf(c.setter(1), form, control), c.japanese)
            << c.form << " " << c.control;
    }
}

TEST(ScreenTexts, SwitchCheckTextsReachAllThreeScreens)
{
    const QList<ScreenCaption> captions = SetSwitchCheckTexts(2);
    // One setter covers all three switch check forms with the same caption.
    for (const char *form : {"Key_FrmKChk1", "Key_FrmKChk2", "Key_FrmKChk3"}) {
        EXPECT_EQ(captionOf(captions, QLatin1String(form), QStringLiteral("Command3")),
                  QStringLiteral("Colors clear"))
            << form;
    }
}

TEST(ScreenTexts, OtherLanguageKeepsOnlyFixedCaptions)
{
    for (int language : {0, 3}) {
        // The setting editor has no fixed captions, so other languages get none from it.
        EXPECT_TRUE(SetSettingEditorTexts(language).isEmpty());
        const QList<ScreenCaption> menu = SetMenuTexts(language);
        ASSERT_EQ(menu.size(), 2);
        // The fixed model selection caption comes first.
        EXPECT_EQ(menu.at(0).objectName(), QStringLiteral("Label2_0"));
        EXPECT_EQ(menu.at(0).text, QStringLiteral("* &Model Selection"));
        EXPECT_EQ(SetLoadTexts(language).size(), 2);
    }
}

TEST(ScreenTexts, SelectionLine)
{
    CurrentSelection selection;
    selection.ModelName = QStringLiteral("KQZ-1");
    selection.Destination = QStringLiteral("WE9");
    selection.SystemName = QStringLiteral("PAL");
    EXPECT_EQ(selectionLine(selection), QStringLiteral("*** KQZ-1/WE9/PAL ***"));
    // Empty fields still keep their slashes.
    EXPECT_EQ(selectionLine(CurrentSelection()), QStringLiteral("*** // ***"));
}
