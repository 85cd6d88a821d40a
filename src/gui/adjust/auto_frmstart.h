#pragma once

#include "core/app/result.h"
#include "gui/widgets/functionscreen.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tavrel {

class AppContext;
class SequenceDbFiles;
class SequenceDbTables;
struct SequenceSelection;

/// The adjustment start screen: the sequences of the open sequence database as twelve buttons
/// per page (pages 1..99). A left click runs a sequence, the right button offers EDIT, Copy,
/// Cut and Paste of whole sequences; Open and New choose or make another database.
///
/// The run and the editor are other screens: they are reached through hooks, so this screen
/// needs nothing of theirs. Both are shown modally with this screen as owner and read what to
/// work on from the context's sequence selection; without an editor hook EDIT stays disabled.
class Auto_FrmStart : public FunctionScreen {
    Q_OBJECT
public:
    /// Shows the run of the sequence chosen (SequenceSelection: database, CurrentButNo,
    /// CurrentTitle) modally; AtWork is made and the link checked before, dropped after.
    using RunHook = std::function<void(QWidget *owner)>;
    /// Shows the sequence editor of the chosen sequence modally; the editor leaves the title
    /// in CurrentTitle and starts Timer2 (startTimer2()) when it closes.
    using EditHook = std::function<void(QWidget *owner)>;
    /// The camcorder link check before a run, telling its failure; linkChecked() unless a
    /// test replaces it.
    using LinkCheck = std::function<bool()>;

    explicit Auto_FrmStart(AppContext &ctx, QWidget *parent = nullptr);
    ~Auto_FrmStart() override;

    void setRunHook(RunHook hook) { m_run = std::move(hook); }
    void setEditHook(EditHook hook);
    void setLinkCheck(LinkCheck check) { m_linkCheck = std::move(check); }

    /// The screen's load: the default database of the current model on page 1.
    void load();

    /// The caption of sequence button index (1..12).
    QString buttonCaption(int index) const;
    /// The caption of a button without a sequence.
    static QString emptyCaption() { return QStringLiteral(" ---- "); }

    bool clipboardFull() const { return m_clipboardFull; }
    bool busy() const { return m_busy; }

    /// Drops the working table once, shortly after the editor closed.
    void startTimer2();

    /// Opens the start screen beside the hidden main menu; the menu shows itself again when
    /// the screen closes.
    static Auto_FrmStart *run(AppContext &ctx, RunHook runHook, EditHook editHook,
                              QWidget *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    void refreshButtons();
    void showPage();
    void showDatabaseName(bool asLoaded);
    void turnPage(int step);
    void chooseSequence(int index, bool runIt);
    void runSequence();
    void clearClipboard();
    bool fillWorkTable(bool load);
    SequenceDbTables tables() const;
    SequenceDbFiles files() const;
    QString folder() const;
    int indexOnPage(int butNo) const;
    void showDbError(const QString &what, const Error &why);

    void edit();
    void openEditor();
    void copySequence(bool cut);
    void paste();
    void openDatabase();
    void makeDatabase();

    SequenceSelection &m_selection;
    RunHook m_run;
    EditHook m_edit;
    LinkCheck m_linkCheck;

    QList<QPushButton *> m_buttons;
    QLabel *m_page = nullptr;
    QLabel *m_modelName = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_editAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QTimer *m_timerWait = nullptr;
    QTimer *m_editorTick = nullptr;   // Timer1
    QTimer *m_dropWorkTick = nullptr; // Timer2

    bool m_clipboardFull = false;
    QString m_clipboardTitle;
    /// The button whose sequence a Cut took; it goes only when the Paste has stored it.
    std::optional<int> m_cutFrom;
    bool m_busy = false;
};

} // namespace tavrel
