/*
 * Draws a one-line label whose path is elided in the middle to whatever width the layout gives it,
 * while text() and the tip keep the whole path.
 */
#include "gui/widgets/pathlabel.h"

#include <QPainter>
#include <QStyle>

namespace tavrel {

PathLabel::PathLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(false);
    // Ignored lets a layout make the label narrower than its path; Fixed keeps its height.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void PathLabel::setPath(const QString &path)
{
    setText(path);
    setToolTip(path);
}

QSize PathLabel::minimumSizeHint() const
{
    // Any width: the path is shortened to it.
    return {0, QLabel::minimumSizeHint().height()};
}

void PathLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Measured against the room inside the frame and margins, not the whole widget.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    style()->drawItemText(&painter, room, int(Qt::AlignLeft | Qt::AlignVCenter), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace tavrel
