#pragma once

#include "core/adjust/sequenceediting.h"
#include "core/adjust/sequencestep.h"
#include "core/app/result.h"
#include "gui/widgets/functionscreen.h"

#include <QList>
#include <QString>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

namespace tavrel {

class FieldBinder;
class RecordTableModel;
class SequenceDbTables;
class SequenceEntryBox;
struct SequenceSelection;

/// The sequence editor: the steps of the sequence chosen on the start screen, edited in the
/// working table AtWork. The grid shows the steps in rising No; the boxes above it edit the
/// current step. Steps are inserted ("New" after the current one, popup "New" before it),
/// deleted, copied, cut and pasted while step numbers and jump targets follow. Closing asks
/// whether to save; a refused save keeps the editor open with nothing lost.
///
/// Getting the focus never closes the editor or opens help: only a click, Enter or Space on
/// "Menu" and PicHelp, or the close box, do.
class Auto_FrmEditAdjust3 : public FunctionScreen {
    Q_OBJECT
public:
    explicit Auto_FrmEditAdjust3(AppContext &ctx, QWidget *parent = nullptr);
    ~Auto_FrmEditAdjust3() override;

    /// The start screen's EDIT: the editor of the chosen sequence, modal over parent.
    static void run(AppContext &ctx, QWidget *parent);

    /// Fills AtWork with the chosen sequence and shows it; false (its message shown) when
    /// the working table cannot be made or filled.
    bool load();

    /// True once something may have changed: closing then asks whether to save.
    bool modified() const { return m_modified; }
    /// The step of the grid's current row (No 0 when there is none).
    SequenceStep currentStep() const;

public slots:
    /// Closing: the question, the save and the clean-up; a refused save keeps the editor.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    void bindBoxes();
    SequenceDbTables tables() const;
    SequenceEntryBox *box(StepBox which) const { return m_boxes.at(static_cast<int>(which)); }
    FieldBinder *binder(StepBox which) const { return m_binders.at(static_cast<int>(which)); }

    /// Every box's text to AtWork, as leaving it would; false when a field refused it.
    bool saveBoxes();
    /// A box left: its defaults, and a target past the last step clamped with the message.
    QString leaveText(StepBox which, const QString &text);
    void showExceeded();
    void applyLayout();
    void currentRowChanged();
    void actionChosen();
    void moveOnEnter(StepBox from);
    void selectNo(int no);
    int currentNo() const;

    /// The whole sequence in rising No; an error is shown.
    std::optional<QList<SequenceStep>> readSteps();
    /// Replaces the sequence by steps and makes step no current; false (shown) on an error.
    bool storeSteps(const QList<SequenceStep> &steps, int no);
    void insert(InsertPlace place, std::optional<SequenceStep> pasted = std::nullopt);
    void newStep(InsertPlace place);
    void deleteStep();
    void copyStep(bool cut);
    void firstStepOfEmptySequence();
    void openParameterBox();
    void checkSequence();
    /// Shows what the sequence check finds, or that it finds nothing.
    void tellCheck(const QList<SequenceStep> &steps);
    /// Before a save: true when the check finds nothing or the author saves anyway.
    bool saveDespiteCheck(const QList<SequenceStep> &steps);
    void showDbError(const QString &what, const Error &why);

    /// The question, the save and the clean-up; false when the editor stays open.
    bool finish();

    SequenceSelection &m_selection;
    RecordTableModel *m_steps = nullptr; // Data2, the rows of AtWork
    QTableView *m_grid = nullptr;
    QComboBox *m_action = nullptr;
    QList<SequenceEntryBox *> m_boxes;
    QList<FieldBinder *> m_binders;
    QLineEdit *m_title = nullptr;
    QList<QLabel *> m_headings;
    QMenu *m_popup = nullptr;
    QAction *m_paste = nullptr;
    QTimer *m_layoutTick = nullptr;  // Timer0
    QTimer *m_toolTipTick = nullptr; // Timer3

    /// The step Copy or Cut took. Its targets follow later inserts and deletes, so a step
    /// cut and pasted elsewhere still names the steps it named.
    std::optional<SequenceStep> m_clipboard;
    bool m_modified = false;
    bool m_finished = false;
    bool m_inserting = false;
};

} // namespace tavrel
