/*
 * Keeps a line edit within its step box's rules: a validator normalizes and checks every change,
 * and an erase key clears a mark whole.
 */
#include "gui/adjust/sequenceentrybox.h"

#include <QKeyEvent>
#include <QValidator>

namespace tavrel {

namespace {

/// The box's rules as a validator, so typing, pasting and dropping all meet them.
class StepBoxValidator final : public QValidator {
public:
    StepBoxValidator(StepBox box, QObject *parent) : QValidator(parent), m_box(box) {}

    State validate(QString &input, int &) const override
    {
        // input is rewritten in place, so the box keeps the normalized form.
        input = stepBoxNormalized(m_box, input);
        return stepBoxAccepts(m_box, input) ? Acceptable : Invalid;
    }

private:
    StepBox m_box;
};

} // namespace

SequenceEntryBox::SequenceEntryBox(StepBox box, QWidget *parent) : QLineEdit(parent), m_box(box)
{
    setObjectName(QStringLiteral("InputText_%1").arg(static_cast<int>(box)));
    setMaxLength(stepBoxMaxLength(box, QString()));
    setValidator(new StepBoxValidator(box, this));
}

void SequenceEntryBox::keyPressEvent(QKeyEvent *event)
{
    const bool erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (erasing && !isReadOnly() && isStepBoxMark(text())) {
        clear();
        // clear() does not emit textEdited, so it is sent by hand for listeners of user edits;
        // read-only boxes skip all this.
        emit textEdited(QString());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tavrel
