#pragma once

#include "core/app/currentselection.h"

#include <QList>
#include <QString>

namespace tavrel {

/// One caption a screen text setter puts on a screen: where it goes and where its text comes
/// from. Controls are found by objectName; a member of a control array is named after the
/// array, an underscore and its index ("Label2_0", "ChkPage_15"), see controlObjectName().
struct ScreenTextItem {
    QString form;          ///< class name of the screen, e.g. "Cyo_FrmMain"
    QString control;       ///< control name; empty for the window caption
    int index = -1;        ///< index in a control array, -1 for a single control
    int japaneseBase = 0;  ///< group of the text (Japanese id); 0 for a fixed text
    int offset = 0;        ///< the text is japaneseBase + offset in the current language
    QString fixed;         ///< fixed text, the same in every language (when japaneseBase is 0)
    bool englishOnly = false; ///< set only in English; in Japanese the designed caption stays
};

/// The captions one setter puts on its screen or family of screens.
struct ScreenTextSetter {
    QString name;          ///< e.g. "SetDataScreenTexts"
    int japaneseBase = 0;  ///< the setter's group base; 0 when it sets fixed texts only
    QList<ScreenTextItem> items;
};

/// A caption resolved for one language, ready to be put on a screen.
struct ScreenCaption {
    QString form;
    QString control;       ///< empty for the window caption
    int index = -1;
    QString text;

    /// The objectName of the control: controlObjectName(control, index).
    QString objectName() const;
    bool operator==(const ScreenCaption &) const = default;
};

/// The objectName of a control: name for a single control, name + "_" + index for a member
/// of a control array.
QString controlObjectName(const QString &control, int index);

/// Every screen text setter of the program.
const QList<ScreenTextSetter> &screenTextSetters();

/// The setter of that name, or nullptr.
const ScreenTextSetter *findScreenTextSetter(const QString &name);

/// The captions of setter in language (1 Japanese, 2 English). A text from the table is left
/// out when the language is neither (base 0 holds no text) and for English-only items in
/// Japanese, so such controls keep their designed captions.
QList<ScreenCaption> screenCaptions(const ScreenTextSetter &setter, int language);

// The setters by name; each returns the captions its screen(s) set when they load.
// Captions that depend on more than the language are left to the screens: the selection
// line of the menus (Label3, see selectionLine()).

QList<ScreenCaption> SetDataScreenTexts(int language);     ///< Cyo_FrmMain
QList<ScreenCaption> SetMenuTexts(int language);           ///< FrmMenu (not Label3)
QList<ScreenCaption> SetTestMenuTexts(int language);       ///< FrmSubMenu (not Label3)
QList<ScreenCaption> SetModelSelectTexts(int language);    ///< FrmKisyu
QList<ScreenCaption> SetLoadTexts(int language);           ///< Cyo_FrmDload
QList<ScreenCaption> SetSaveTexts(int language);           ///< Cyo_FrmDsave
QList<ScreenCaption> SetSettingEditorTexts(int language);  ///< Cyo_FrmSetCfg
QList<ScreenCaption> SetSaveAsTexts(int language);         ///< Cyo_FrmSetDir2
QList<ScreenCaption> SetDbMakerTexts(int language);        ///< Kce_FrmStart, Kce_FrmMkDB
QList<ScreenCaption> SetSwitchCheckTexts(int language);    ///< Key_FrmKChk1, 2 and 3
QList<ScreenCaption> SetProcessRunTexts(int language);     ///< Atm_Execution
QList<ScreenCaption> SetListEditorTexts(int language);     ///< Atm_FrmNmlBaseSet
QList<ScreenCaption> SetButtonSetupTexts(int language);    ///< Atm_FrmBtSet
QList<ScreenCaption> SetProcessStartTexts(int language);   ///< Atm_FrmStart

/// The selection line of the menus: "*** model/destination/system ***".
QString selectionLine(const CurrentSelection &selection);

} // namespace tavrel
