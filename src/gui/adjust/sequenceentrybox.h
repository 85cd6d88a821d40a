#pragma once

#include "core/adjust/sequenceediting.h"

#include <QLineEdit>

namespace tavrel {

/// An edit box of the sequence editor: what is typed or pasted meets the box's rules (hex
/// digits upper case, digits, any text); a character the box refuses is dropped, a pasted
/// text refused whole. A mark the parameter box set ("M2", "--") goes with one Backspace.
class SequenceEntryBox : public QLineEdit {
    Q_OBJECT
public:
    SequenceEntryBox(StepBox box, QWidget *parent = nullptr);

    StepBox box() const { return m_box; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    StepBox m_box;
};

} // namespace tavrel
