/*
 * Draws the program's menu pictures with QPainter onto transparent pixmaps, so no picture is
 * loaded from a file. Each function works on its own. It fills a new pixmap with transparency,
 * turns on antialiasing, paints its shapes and returns the pixmap or an icon built from it.
 */
#include "gui/app/menupictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrel {

QPixmap MenuPictures::help(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), size / 16.0));
    p.setBrush(QColor(64, 96, 224));
    // The margin m is one sixteenth of the side, the same as the outline's pen width. A size of 32
    // gives m 2, so the circle spans 2 to 30 and its outline stays inside the pixmap.
    const qreal m = size / 16.0;
    p.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    QFont f;
    f.setBold(true);
    // Integer division sets the height: size 32 gives a 21-pixel "?". It is centred on the whole
    // pixmap, which shares its centre with the circle.
    f.setPixelSize(size * 2 / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

QPixmap MenuPictures::camcorder(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is in a 120 by 80 drawing space scaled to the requested size. A size
    // of 60x40 halves everything, and a size of another aspect ratio stretches the picture
    // unevenly.
    p.scale(size.width() / 120.0, size.height() / 80.0);

    const QColor body(56, 56, 72);
    const QColor edge(20, 20, 30);
    p.setPen(QPen(edge, 1.5));
    // Body and grip.
    p.setBrush(body);
    p.drawRoundedRect(QRectF(18, 22, 70, 40), 8, 8);
    // Lens barrel and glass.
    p.setBrush(QColor(40, 40, 52));
    p.drawRoundedRect(QRectF(84, 28, 22, 28), 4, 4);
    QRadialGradient glass(QPointF(108, 42), 12);
    glass.setColorAt(0, QColor(150, 190, 255));
    glass.setColorAt(1, QColor(20, 40, 90));
    p.setBrush(glass);
    p.drawEllipse(QRectF(100, 30, 14, 24));
    // Viewfinder and screen.
    p.setBrush(QColor(72, 72, 90));
    p.drawRoundedRect(QRectF(8, 16, 22, 14), 3, 3);
    p.setBrush(QColor(90, 140, 200));
    p.drawRect(QRectF(30, 30, 26, 18));
    // Record lamp and top handle.
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QRectF(72, 27, 6, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(body, 4));
    QPainterPath handle;
    handle.moveTo(36, 22);
    handle.cubicTo(40, 8, 66, 8, 72, 22);
    p.drawPath(handle);
    return pixmap;
}

QIcon MenuPictures::toMenu()
{
    // A fixed 32x32 picture; QIcon scales it to the sizes asked for, such as the 24x24 of the
    // return button.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(255, 224, 96));
    QPainterPath arrow;
    // A left-pointing arrow: the tip is at (3,16), the head's back edge runs along x 15 from y 5
    // to 27, and the shaft runs from x 15 to 28 between y 11 and 21. closeSubpath draws the last
    // edge back to the tip.
    arrow.moveTo(3, 16);
    arrow.lineTo(15, 5);
    arrow.lineTo(15, 11);
    arrow.lineTo(28, 11);
    arrow.lineTo(28, 21);
    arrow.lineTo(15, 21);
    arrow.lineTo(15, 27);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return QIcon(pixmap);
}

} // namespace tavrel
