#pragma once

#include "core/datahandling/editstep.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QUndoStack;

namespace tavrel {

class PageStore;
class PageTabs;

/// The data screen's undo history: every byte entered, every Restore and every Load is one
/// step (EditStep) on a QUndoStack, taken back with Ctrl+Z and done again with Ctrl+Y. The
/// store, the present flags, the grid cells and their yellow marks all follow. A READ is one
/// step too; the camcorder cannot be undone: WRITE clears the history.
class GridUndo : public QObject {
    Q_OBJECT
public:
    /// Item texts in language (1 Japanese, 2 English).
    GridUndo(PageStore &store, PageTabs &tabs, int language, QObject *parent = nullptr);
    ~GridUndo() override;

    /// Runs action as one step named text; a step that changed nothing is not kept. An open
    /// action (a data box emptied or holding one digit on the way to a new byte) is kept
    /// back and becomes part of the next step, so typing over a byte is one step; an undo
    /// before that takes the open part back on its own.
    void record(const QString &text, const std::function<void()> &action, bool open = false);
    /// Forgets every step, and the open part.
    void clear();
    /// Keeps the open part as a step of its own, so the next step does not take it in.
    void closeOpenStep();
    /// Takes the last step back / does it again.
    void undo();
    void redo();

    QUndoStack &stack() const { return *m_stack; }
    /// "Undo <step>" with Ctrl+Z, "Redo <step>" with Ctrl+Y (and Ctrl+Shift+Z); QUndoStack's
    /// texts.
    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }

    /// Lets the shortcuts through a text box that would take Ctrl+Z for its own text.
    void passShortcutsOf(QObject *box);

    /// Called by the steps after they were taken back or done again.
    void stepApplied(const EditStep &step);

signals:
    /// A step was taken back or done again: the first cell it changed.
    void applied(int tab, int address);
    /// An open step began or ended.
    void openChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageStore &m_store;
    PageTabs &m_tabs;
    QUndoStack *m_stack;
    QAction *m_undo;
    QAction *m_redo;
    /// The cells before an open action; empty when none is open.
    std::optional<ScreenCells> m_openBefore;
    QString m_openText;
};

} // namespace tavrel
