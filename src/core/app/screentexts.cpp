/*
 * Lists, for each screen-text setter, which control of which form gets which caption, and turns a
 * setter into the captions for one language. buildSetters fills the table once through
 * SetterBuilder. Each item either names a text by base and offset or carries fixed text. Each
 * public function named after a setter looks it up by name and passes it to screenCaptions, which
 * asks text() for each item and drops the items that get none. Members of a control array are
 * named by controlObjectName.
 */
#include "core/app/screentexts.h"

#include "core/app/texttable.h"

namespace tavrel {

namespace {

// "To menu" reads the same on every screen: the text of the menu group.
constexpr int MenuGroup = 1060;
// toMenu items read text(language, 1060, 17) whatever the setter's own base is. This is the same
// text that Command1 of SetModelSelectTexts reads.
constexpr int ToMenuOffset = 17;

/// Collects the items of one setter; every item is for the form last chosen with on().
class SetterBuilder {
public:
    // The base is copied into each text item. A base of 0 makes screenCaptions treat every item as
    // fixed text, so setters built with 0 use only fixed items.
    SetterBuilder(const char *name, int japaneseBase)
    {
        m_setter.name = QLatin1String(name);
        m_setter.japaneseBase = japaneseBase;
    }

    // Items added before the first on() carry an empty form name.
    SetterBuilder &on(const char *form)
    {
        m_form = QLatin1String(form);
        return *this;
    }
    /// control (or control array member) := base + offset.
    SetterBuilder &text(const char *control, int offset, int index = -1)
    {
        // index -1 marks a control that is no array member, and controlObjectName then uses the
        // bare name.
        m_setter.items.append(item(control, index, m_setter.japaneseBase, offset));
        return *this;
    }
    /// The window caption := base + offset.
    SetterBuilder &caption(int offset) { return text("", offset); }
    SetterBuilder &fixed(const char *control, const char *text, int index = -1)
    {
        // Fixed items get base 0 and offset 0, which is how screenCaptions knows to use the fixed
        // text.
        ScreenTextItem i = item(control, index, 0, 0);
        i.fixed = QLatin1String(text);
        m_setter.items.append(i);
        return *this;
    }
    // As with caption(), an empty control name stands for the window caption.
    SetterBuilder &fixedCaption(const char *text) { return fixed("", text); }
    SetterBuilder &toMenu(const char *control)
    {
        m_setter.items.append(item(control, -1, MenuGroup, ToMenuOffset));
        return *this;
    }
    SetterBuilder &englishOnly(const char *control, int offset)
    {
        ScreenTextItem i = item(control, -1, m_setter.japaneseBase, offset);
        // screenCaptions drops such an item for any language other than 2.
        i.englishOnly = true;
        m_setter.items.append(i);
        return *this;
    }
    // Returns a copy, so the builder can go on being used or be dropped afterwards.
    ScreenTextSetter done() const { return m_setter; }

private:
    ScreenTextItem item(const char *control, int index, int base, int offset) const
    {
        ScreenTextItem i;
        i.form = m_form;
        i.control = QLatin1String(control);
        i.index = index;
        i.japaneseBase = base;
        i.offset = offset;
        return i;
    }

    ScreenTextSetter m_setter;
    QString m_form;
};

QList<ScreenTextSetter> buildSetters()
{
    QList<ScreenTextSetter> s;

    // Each offset is added to the setter's base: MnuFile reads text(language, 1000, 1).
    s << SetterBuilder("SetDataScreenTexts", 1000)
             .on("Cyo_FrmMain")
             .text("MnuFile", 1)
             .fixed("MnuAllPage", "Load Cam Data from File")
             .fixed("MnuSave", "Save Cam Data to File")
             .text("MnuEnd", 7)
             .text("MnuHelp", 17)
             .text("MnuVer", 18)
             .text("MnuView", 19)
             .text("MnuFlexViewOn", 20)
             .text("MnuFlexViewOff", 21)
             .text("B_Read", 48)
             .text("B_Write", 49)
             .text("L_CP", 50)
             .text("L_Video", 51)
             .text("L_Page", 53)
             .text("L_Add", 54)
             .text("L_Data", 55)
             .done();

    s << SetterBuilder("SetMenuTexts", 1060)
             .on("FrmMenu")
             .text("Label1", 1)
             .fixed("Label2", "* &Model Selection", 0)
             .fixed("Label2", "* &End", 5)
             .done();

    s << SetterBuilder("SetTestMenuTexts", 1110)
             .on("FrmSubMenu")
             .caption(0)
             .toMenu("Command1")
             .done();

    s << SetterBuilder("SetModelSelectTexts", 1060)
             .on("FrmKisyu")
             .caption(7)
             .text("Label1", 8)
             .text("Label2", 9)
             .text("Label3", 10)
             .text("Frame1", 11)
             .text("Option1", 12, 0)
             .text("Option1", 13, 1)
             .text("Frame2", 14)
             .text("Option2", 15, 0)
             .text("Option2", 16, 1)
             .text("Command1", 17)
             .done();

    s << SetterBuilder("SetLoadTexts", 0)
             .on("Cyo_FrmDload")
             .fixedCaption("Data Load")
             .fixed("CmdLoad", "LOAD")
             .done();

    s << SetterBuilder("SetSaveTexts", 0)
             .on("Cyo_FrmDsave")
             .fixedCaption("Data Save")
             .fixed("CmdSave", "SAVE  ")
             .done();

    // This setter is built in steps to make room for the page loop. Items keep the order they are
    // added in.
    SetterBuilder editor("SetSettingEditorTexts", 1400);
    editor.on("Cyo_FrmSetCfg").text("Label2", 8).text("Frame1", 9).text("Frame2", 10);
    // ChkPage_0 to ChkPage_15 take offsets 11 to 26, so page 3 gets offset 14. Label4 then goes on
    // at 27.
    for (int page = 0; page < 16; ++page)
        editor.text("ChkPage", 11 + page, page);
    editor.text("Label4", 27)
        .text("Label6", 28)
        .text("Label7", 29)
        .toMenu("Command7")
        .text("Command4", 30)
        .text("Command5", 31)
        .text("Command6", 32)
        .text("Frame3", 33)
        .text("Label8", 34)
        .text("Label9", 35)
        .text("Label10", 36);
    s << editor.done();

    s << SetterBuilder("SetSaveAsTexts", 1500)
             .on("Cyo_FrmSetDir2")
             .caption(0)
             .text("Label2", 1)
             .text("Label1", 2)
             .text("Command1", 3)
             .text("Command2", 4)
             .text("Command3", 5)
             .englishOnly("Label3", 6)
             .done();

    // One setter covers two forms. Command2 and Command3 occur on both and are told apart by form.
    s << SetterBuilder("SetDbMakerTexts", 3000)
             .on("Kce_FrmStart")
             .text("Command1", 3)
             .text("Command2", 4)
             .toMenu("Command3")
             .on("Kce_FrmMkDB")
             .text("Label2", 35)
             .text("Label3", 36)
             .text("Label4", 37)
             .text("Label5", 38)
             .text("Label6", 39)
             .text("Command2", 40, 0)
             .text("Command3", 42)
             .toMenu("Command6")
             .done();

    SetterBuilder check("SetSwitchCheckTexts", 3200);
    // The same four items are added for each of the three forms, so this setter holds 12 items.
    for (const char *form : {"Key_FrmKChk1", "Key_FrmKChk2", "Key_FrmKChk3"}) {
        check.on(form).toMenu("Command1").text("Command2", 22).text("Command3", 24).text(
            "Label2", 25);
    }
    s << check.done();

    s << SetterBuilder("SetProcessRunTexts", 4100)
             .on("Atm_Execution")
             .caption(0)
             .text("LblButton", 1)
             .text("Label2", 2, 0)
             .text("Label2", 3, 1)
             .text("Label2", 4, 2)
             .done();

    s << SetterBuilder("SetListEditorTexts", 4100)
             .on("Atm_FrmNmlBaseSet")
             .caption(11)
             .text("CmdExit", 12)
             .text("FrmTimeSelect", 13)
             .text("OptWaitAction", 14, 0)
             .text("OptWaitAction", 15, 1)
             .text("Frame1", 16)
             .fixed("Opt", "Normal", 0)
             .text("Opt", 18, 1)
             .text("Opt", 19, 2)
             .text("CmdDB", 26, 1)
             .text("CmdDB", 27, 2)
             .text("CmdDB", 28, 3)
             .text("CmdDbCtl", 29, 0)
             .text("CmdDbCtl", 30, 1)
             .done();

    s << SetterBuilder("SetButtonSetupTexts", 4100)
             .on("Atm_FrmBtSet")
             .caption(40)
             .text("Label4", 42)
             .text("CmdExit", 43)
             .text("Label7", 44)
             .text("LblNext", 45)
             .text("Frame1", 46)
             .text("OptRun", 47, 0)
             .text("OptRun", 48, 1)
             .text("CmdDell", 49)
             .text("CmdDbCtl", 50, 0)
             .text("CmdDbCtl", 51, 1)
             .done();

    s << SetterBuilder("SetProcessStartTexts", 4100)
             .on("Atm_FrmStart")
             .text("CmdPage", 65, 0)
             .text("CmdPage", 66, 1)
             .text("CmdExit", 68)
             .text("MnuHen", 69)
             .text("MnuDell", 70)
             .text("MnuFile", 71)
             .text("MnuDbNew", 72)
             .text("MnuDbOpen", 73)
             .text("MnuDbEnd", 74)
             .text("MnuEditorStart", 76)
             .done();

    return s;
}

QList<ScreenCaption> captionsOf(const char *setter, int language)
{
    const ScreenTextSetter *s = findScreenTextSetter(QLatin1String(setter));
    // An unknown setter name stops a debug build here. Otherwise it gives no captions.
    Q_ASSERT(s);
    return s ? screenCaptions(*s, language) : QList<ScreenCaption>();
}

} // namespace

QString controlObjectName(const QString &control, int index)
{
    // ("Option1", 0) gives "Option1_0". A negative index gives the control name unchanged.
    if (index < 0)
        return control;
    return control + QLatin1Char('_') + QString::number(index);
}

QString ScreenCaption::objectName() const
{
    return controlObjectName(control, index);
}

const QList<ScreenTextSetter> &screenTextSetters()
{
    // The list is built once, on the first call. The pointers that findScreenTextSetter returns
    // point into it and stay valid from then on.
    static const QList<ScreenTextSetter> setters = buildSetters();
    return setters;
}

const ScreenTextSetter *findScreenTextSetter(const QString &name)
{
    // A linear search by exact name, in which the first setter with that name wins.
    for (const ScreenTextSetter &s : screenTextSetters()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

QList<ScreenCaption> screenCaptions(const ScreenTextSetter &setter, int language)
{
    QList<ScreenCaption> out;
    for (const ScreenTextItem &item : setter.items) {
        QString caption;
        // Base 0 marks a fixed item: its text is used as it stands, even when empty, for every
        // language.
        if (item.japaneseBase == 0) {
            caption = item.fixed;
        } else {
            if (item.englishOnly && language != 2)
                continue;
            caption = text(language, item.japaneseBase, item.offset);
            // A null text skips the item, while an empty but non-null text still makes a caption.
            if (caption.isNull())
                continue;
        }
        // Captions come out in the order the builder added the items.
        out.append(ScreenCaption{item.form, item.control, item.index, caption});
    }
    return out;
}

QList<ScreenCaption> SetDataScreenTexts(int language)
{
    // Each of these functions is captionsOf with its own name, which must match the name given to
    // its SetterBuilder.
    return captionsOf("SetDataScreenTexts", language);
}

QList<ScreenCaption> SetMenuTexts(int language)
{
    return captionsOf("SetMenuTexts", language);
}

QList<ScreenCaption> SetTestMenuTexts(int language)
{
    return captionsOf("SetTestMenuTexts", language);
}

QList<ScreenCaption> SetModelSelectTexts(int language)
{
    return captionsOf("SetModelSelectTexts", language);
}

QList<ScreenCaption> SetLoadTexts(int language)
{
    return captionsOf("SetLoadTexts", language);
}

QList<ScreenCaption> SetSaveTexts(int language)
{
    return captionsOf("SetSaveTexts", language);
}

QList<ScreenCaption> SetSettingEditorTexts(int language)
{
    return captionsOf("SetSettingEditorTexts", language);
}

QList<ScreenCaption> SetSaveAsTexts(int language)
{
    return captionsOf("SetSaveAsTexts", language);
}

QList<ScreenCaption> SetDbMakerTexts(int language)
{
    return captionsOf("SetDbMakerTexts", language);
}

QList<ScreenCaption> SetSwitchCheckTexts(int language)
{
    return captionsOf("SetSwitchCheckTexts", language);
}

QList<ScreenCaption> SetProcessRunTexts(int language)
{
    return captionsOf("SetProcessRunTexts", language);
}

QList<ScreenCaption> SetListEditorTexts(int language)
{
    return captionsOf("SetListEditorTexts", language);
}

QList<ScreenCaption> SetButtonSetupTexts(int language)
{
    return captionsOf("SetButtonSetupTexts", language);
}

QList<ScreenCaption> SetProcessStartTexts(int language)
{
    return captionsOf("SetProcessStartTexts", language);
}

QString selectionLine(const CurrentSelection &selection)
{
    // Model A, destination B and system C give "*** A/B/C ***".
    return QStringLiteral("*** ") + selection.ModelName + QLatin1Char('/')
        + selection.Destination + QLatin1Char('/') + selection.SystemName
        + QStringLiteral(" ***");
}

} // namespace tavrel
