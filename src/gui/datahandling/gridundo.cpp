/*
 * Keeps an undo history for the page grids on a QUndoStack, each step being the difference between
 * two captures of the screen's cells. record() captures the cells before and after running an
 * edit. An open step keeps only its before-capture until a later record() without open, or
 * closeOpenStep(), closes it, so several edits become one step. The Undo and Redo actions belong
 * to this class: they take their state and titles from the stack and the open step, and Undo first
 * closes any open step. Each undo or redo that is applied emits applied() with the first grid cell
 * the step changed.
 */
#include "gui/datahandling/gridundo.h"

#include "core/app/texttable.h"
#include "core/datahandling/safewritetexts.h"

#include <QAction>
#include <QKeyEvent>
#include <QUndoCommand>
#include <QUndoStack>

namespace tavrel {

namespace {

/// One EditStep on the stack. The action was done when it was recorded: the first redo,
/// which QUndoStack::push makes, has nothing to do.
class GridEditCommand final : public QUndoCommand {
public:
    GridEditCommand(EditStep step, PageStore &store, PageTabs &tabs, GridUndo &owner)
        : QUndoCommand(step.text()), m_step(std::move(step)), m_store(store), m_tabs(tabs),
          m_owner(owner)
    {
    }

    void undo() override
    {
        m_step.undo(m_store, m_tabs);
        // After the step is undone, the owner emits applied for the step's first grid cell, if it
        // has one.
        m_owner.stepApplied(m_step);
    }
    void redo() override
    {
        // m_pushed starts true, so only the redo that push makes is skipped; each later redo
        // replays the step.
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        m_step.redo(m_store, m_tabs);
        m_owner.stepApplied(m_step);
    }

private:
    EditStep m_step;
    PageStore &m_store;
    PageTabs &m_tabs;
    GridUndo &m_owner;
    bool m_pushed = true;
};

bool isUndoOrRedo(const QKeyEvent *key)
{
    // Ctrl+Y is checked by hand beside the platform's Undo and Redo keys, which need not include
    // it on every platform.
    const QKeySequence pressed(key->keyCombination());
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
           || pressed == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

} // namespace

GridUndo::GridUndo(PageStore &store, PageTabs &tabs, int language, QObject *parent)
    : QObject(parent), m_store(store), m_tabs(tabs), m_stack(new QUndoStack(this)),
      m_undo(new QAction(this)), m_redo(new QAction(this))
{
    const QString undoWord = text(language, SafeWriteTexts, TxtUndo);
    const QString redoWord = text(language, SafeWriteTexts, TxtRedo);
    // Actions of their own rather than the stack's: an open step is closed before an undo.
    m_undo->setObjectName(QStringLiteral("MnuUndo"));
    m_undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    m_undo->setEnabled(false);
    m_redo->setObjectName(QStringLiteral("MnuRedo"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_redo->setEnabled(false);
    connect(m_undo, &QAction::triggered, this, &GridUndo::undo);
    connect(m_redo, &QAction::triggered, this, &GridUndo::redo);
    // Undo stays enabled while the stack can undo or a step is open, and the open step's text is
    // shown ahead of the stack's. With no text, the bare word stands alone.
    const auto follow = [this, undoWord, redoWord] {
        m_undo->setEnabled(m_stack->canUndo() || m_openBefore.has_value());
        m_redo->setEnabled(m_stack->canRedo());
        const QString undoText = m_openBefore ? m_openText : m_stack->undoText();
        m_undo->setText(undoText.isEmpty() ? undoWord : undoWord + QLatin1Char(' ') + undoText);
        m_redo->setText(m_stack->redoText().isEmpty()
                            ? redoWord
                            : redoWord + QLatin1Char(' ') + m_stack->redoText());
    };
    follow();
    // The stack's index and clean state, and openChanged, each bring the actions up to date.
    connect(m_stack, &QUndoStack::indexChanged, this, follow);
    connect(m_stack, &QUndoStack::cleanChanged, this, follow);
    connect(this, &GridUndo::openChanged, this, follow);
}

GridUndo::~GridUndo() = default;

void GridUndo::record(const QString &text, const std::function<void()> &action, bool open)
{
    const bool wasOpen = m_openBefore.has_value();
    // A step still open hands over its before-capture, so the step closed here spans everything
    // since it opened.
    ScreenCells before = wasOpen ? std::move(*m_openBefore)
                                 : ScreenCells::capture(m_store, m_tabs);
    // The open state is cleared before the action runs, so afterwards m_openBefore holds only what
    // the open branch puts back.
    m_openBefore.reset();
    action();
    // An open record pushes nothing; openChanged enables Undo and gives it this step's text.
    if (open) {
        m_openBefore = std::move(before);
        m_openText = text;
        emit openChanged();
        return;
    }
    EditStep step = EditStep::between(text, before, ScreenCells::capture(m_store, m_tabs));
    // An edit that leaves every cell as it was gives an empty step, which is not pushed.
    if (!step.isEmpty())
        m_stack->push(new GridEditCommand(std::move(step), m_store, m_tabs, *this));
    // Closing an open step emits openChanged so that Undo stops showing the open step's text.
    if (wasOpen)
        emit openChanged();
}

void GridUndo::closeOpenStep()
{
    if (!m_openBefore)
        return;
    // An empty action closes the step: it spans from the open capture to the cells as they are
    // now.
    record(m_openText, [] {});
}

void GridUndo::clear()
{
    // An open step is dropped, not recorded, and openChanged is emitted even when no step was
    // open.
    m_openBefore.reset();
    m_stack->clear();
    emit openChanged();
}

void GridUndo::undo()
{
    closeOpenStep();
    m_stack->undo();
}

void GridUndo::redo()
{
    if (m_openBefore)
        return; // an edit under way: there is nothing to do again
    m_stack->redo();
}

void GridUndo::stepApplied(const EditStep &step)
{
    if (const auto cell = step.firstGridCell())
        emit applied(cell->first, cell->second);
}

void GridUndo::passShortcutsOf(QObject *box)
{
    // The filter is this object, and it takes only the undo and redo shortcut keys.
    box->installEventFilter(this);
}

bool GridUndo::eventFilter(QObject *watched, QEvent *event)
{
    // A text box takes Ctrl+Z for its own text; here it undoes the grid's steps.
    if (event->type() == QEvent::ShortcutOverride
        && isUndoOrRedo(static_cast<QKeyEvent *>(event))) {
        // Ignoring ShortcutOverride while returning true keeps the box from claiming the key, so
        // the shortcut goes on to the Undo and Redo actions.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrel
