#include "gui/app/linklabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tavrel {

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::setNormalColor(const QColor &color)
{
    m_normal = color;
    update();
}

void LinkLabel::setHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

QSize LinkLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize text = fm.size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 4, text.height() + 4};
}

QSize LinkLabel::minimumSizeHint() const
{
    return sizeHint();
}

void LinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor color = currentColor();
    // Unavailable entries stay readable: grey, but darker than the usual disabled text.
    if (!isEnabled())
        color = QColor(108, 108, 136);
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(rect().adjusted(2, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    if (m_highlightOnHover && isEnabled())
        setHighlighted(true);
    emit hovered();
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // Moves over an entry are the entry's own: the window resets the highlight only for
    // moves over its free area.
    event->accept();
}

} // namespace tavrel
