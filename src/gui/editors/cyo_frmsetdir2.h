#pragma once

#include "gui/widgets/functionscreen.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavrel {

class SettingEditor;

/// The model setting editor's save-as dialog: the system, the destinations (eight boxes and
/// four typed names per system, both systems at once), and OK writing one setting file per
/// destination with its folders. Existing destination folders of a file opened in the
/// editor come checked or typed. A failed folder or file is told and the dialog stays.
class Cyo_FrmSetDir2 : public FunctionScreen {
    Q_OBJECT
public:
    /// fileOpened: the editor has opened a file (its system and destination are shown), so
    /// the destinations already there are offered.
    Cyo_FrmSetDir2(AppContext &ctx, SettingEditor &editor, bool fileOpened,
                   QWidget *parent = nullptr);

    /// True once OK wrote every file.
    bool saved() const { return m_saved; }

    /// Shows the dialog modally; true when it wrote every file.
    static bool run(AppContext &ctx, SettingEditor &editor, bool fileOpened, QWidget *parent);

private:
    enum System { Ntsc, Pal };
    static QString systemName(System system);

    /// Shows the frame of a system and selects its option.
    void showFrame(System system);
    /// The system option taken: its frame, its free boxes emptied and, for an opened file,
    /// the destination folders already there.
    void chooseSystem(System system);
    void save();

    SettingEditor &m_editor;
    bool m_fileOpened;
    bool m_saved = false;
    QRadioButton *m_option[2] = {};
    QGroupBox *m_frame[2] = {};
    QList<QCheckBox *> m_boxes[2];
    QList<QLineEdit *> m_free[2];
    QLabel *m_modelName = nullptr;
};

} // namespace tavrel
