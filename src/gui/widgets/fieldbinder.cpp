/*
 * Keeps one QLineEdit in step with one field of the model's current row. Model signals reload the
 * box; editingFinished or focus-out, as the SaveRules allow, call save(), which writes back
 * through setValue. m_shown holds the text last loaded: save() compares against it, and the box
 * goes back to it when the field refuses a value.
 */
#include "gui/widgets/fieldbinder.h"

#include "core/recorddb/recordtablemodel.h"

#include <QEvent>
#include <QLineEdit>

#include <utility>

namespace tavrel {

// The default rules save on editingFinished, not on focus-out, and skip unchanged text.
FieldBinder::FieldBinder(QLineEdit *edit, RecordTableModel *model, const QString &field)
    : FieldBinder(edit, model, field, SaveRules{})
{
}

FieldBinder::FieldBinder(QLineEdit *edit, RecordTableModel *model, const QString &field,
                         SaveRules rules)
    : QObject(edit), m_edit(edit), m_model(model), m_field(field), m_rules(rules)
{
    connect(model, &RecordTableModel::currentRowChanged, this, &FieldBinder::reload);
    connect(model, &QAbstractItemModel::modelReset, this, &FieldBinder::reload);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                const int row = m_model->currentRow();
                const int column = m_model->fieldColumn(m_field);
                // Only changes covering the current row and the bound column reload the box. For
                // example, a change to rows 2..4 reloads when the current row is 3 but not when it
                // is 5, so typing is not lost to edits elsewhere.
                if (row >= topLeft.row() && row <= bottomRight.row()
                    && column >= topLeft.column() && column <= bottomRight.column())
                    reload();
            });
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        if (m_rules.onEditingFinished)
            save();
    });
    edit->installEventFilter(this);
    // The box is filled at once, before any signal arrives.
    reload();
}

void FieldBinder::setRefusedHandler(std::function<void(const Error &)> handler)
{
    m_refused = std::move(handler);
}

void FieldBinder::setBeforeSave(std::function<QString(const QString &)> rule)
{
    m_beforeSave = std::move(rule);
}

void FieldBinder::reload()
{
    if (!m_edit || !m_model)
        return;
    m_shown = m_model->value(m_model->currentRow(), m_field).toString();
    m_edit->setText(m_shown);
}

bool FieldBinder::save()
{
    // m_saving stops a nested save while one is running. No current row counts as success with
    // nothing written.
    if (m_saving || !m_edit || !m_model || m_model->currentRow() < 0)
        return true;
    m_saving = true;
    QString text = m_edit->text();
    if (m_beforeSave) {
        text = m_beforeSave(text);
        // The rule's result is shown and then compared, so with shown "0" an emptied box that the
        // rule turns into "0" writes nothing.
        m_edit->setText(text);
    }
    if (m_rules.onlyWhenChanged && text == m_shown) {
        m_saving = false;
        return true;
    }
    const Result<void> status = m_model->setValue(m_model->currentRow(), m_field,
                                                  text.isEmpty() ? QVariant() : QVariant(text));
    if (!status) {
        // The box goes back to the stored text before the handler runs, so a message box opened by
        // the handler sees the old value.
        m_edit->setText(m_shown);
        if (m_refused)
            m_refused(status.error());
    }
    m_saving = false;
    return status.ok();
}

bool FieldBinder::eventFilter(QObject *watched, QEvent *event)
{
    // The focus-out is only observed; the event still goes on to the box.
    if (watched == m_edit && event->type() == QEvent::FocusOut && m_rules.onFocusOut)
        save();
    return QObject::eventFilter(watched, event);
}

} // namespace tavrel
