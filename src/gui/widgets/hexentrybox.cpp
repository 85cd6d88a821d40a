#include "gui/widgets/hexentrybox.h"

#include "core/app/mdlclass.h"

#include <QKeyEvent>
#include <QValidator>

namespace tavrel {

namespace {

/// Accepts upper- or lower-case hex digits up to the box's length and shows them upper case.
class HexValidator final : public QValidator {
public:
    HexValidator(int maxLength, QObject *parent) : QValidator(parent), m_maxLength(maxLength) {}

    State validate(QString &input, int &) const override
    {
        if (input.size() > m_maxLength)
            return Invalid;
        for (QChar c : input) {
            if (!isHexDigit(c))
                return Invalid;
        }
        input = input.toUpper();
        return Acceptable;
    }

private:
    static bool isHexDigit(QChar c)
    {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
               || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
    }

    int m_maxLength;
};

bool isNoDataMark(const QString &text)
{
    return text.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0;
}

} // namespace

HexEntryBox::HexEntryBox(int maxLength, QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(maxLength);
    setValidator(new HexValidator(maxLength, this));
}

void HexEntryBox::keyPressEvent(QKeyEvent *event)
{
    // Shortcuts (copy, paste, select all) keep working; what they insert meets the validator.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint();
    const bool erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    int code = 0;
    if (printable) {
        code = FilterHexKey(typed.at(0).unicode());
        // The filter lets the space bar through as an editing key; a hex box has no use for it.
        if (code == 0 || code == ' ') {
            event->accept();
            return;
        }
    }
    if (!isReadOnly() && isNoDataMark(text()) && (printable || erasing)) {
        clear();
        if (erasing) {
            emit textEdited(QString());
            event->accept();
            return;
        }
    }
    if (printable && code != typed.at(0).unicode()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(),
                        QString(QChar(code)), event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tavrel
