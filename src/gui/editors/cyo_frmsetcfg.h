#pragma once

#include "core/editors/settingeditor.h"
#include "gui/widgets/functionscreen.h"

#include <QList>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrel {

/// The model setting editor: model name, key input prohibition, page boxes, write-enable
/// list and sub page switch of a model setting file; Open, Save, Save As (through
/// Cyo_FrmSetDir2) and Data Clear. Shown modally from the data-creating menu. The rules live
/// in SettingEditor; this screen copies what is typed into it and shows what it holds.
class Cyo_FrmSetCfg : public FunctionScreen {
    Q_OBJECT
public:
    explicit Cyo_FrmSetCfg(AppContext &ctx, QWidget *parent = nullptr);

    /// Shows the editor modally.
    static void run(AppContext &ctx, QWidget *parent);

    const SettingEditor &editor() const { return m_editor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void connectControls();
    void applyLanguage();
    /// Shows what the editor holds (not the three write-enable entry boxes).
    void showEditor();
    void showEntries();
    void updateSubPageFrame();

    void add();
    void change();
    void remove();
    /// The checks before every save; a refusal is shown and the focus goes to the field.
    bool checked();
    void focusField(SettingField field, int subPageBox);
    /// Save As after the checks; true when every file was written.
    bool saveAs();
    void menuSave();
    void menuSaveAs();
    void saveButton();
    void open();
    void dataClear();

    /// Enter moves on as a technician types: the next box of the chain.
    QWidget *nextOnEnter(QObject *box) const;

    SettingEditor m_editor;
    QLineEdit *m_modelName = nullptr;
    QLineEdit *m_prohibition[3] = {}; ///< Text7, Text8, Text9
    QLineEdit *m_entry[3] = {};       ///< Text3, Text4, Text5
    QList<QCheckBox *> m_pages;
    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QGroupBox *m_subPageFrame = nullptr;
    QLineEdit *m_subPage[SettingEditor::SubPageValues] = {};
    QLabel *m_opened = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_toMenu = nullptr;
    QAction *m_menuOpen = nullptr;
    QAction *m_menuSave = nullptr;
    QAction *m_menuSaveAs = nullptr;
    QAction *m_menuClear = nullptr;
    QAction *m_menuEnd = nullptr;
};

} // namespace tavrel
