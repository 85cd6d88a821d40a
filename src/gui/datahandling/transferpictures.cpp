/*
 * Draws the transfer panel's pictures with QPainter on transparent pixmaps of the asked size, or
 * loads the arrow from an icon file in the home folder when one is there. Each drawing is laid out
 * on a fixed design grid and scaled to the size, so any size keeps the shape, though a size of
 * other proportions stretches it.
 */
#include "gui/datahandling/transferpictures.h"


#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace tavrel {

QPixmap TransferPictures::computer(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The computer is drawn on an 80 x 64 grid: for a 40 x 32 pixmap both factors are 0.5.
    p.scale(size.width() / 80.0, size.height() / 64.0);
    const QColor edge(20, 20, 30);
    p.setPen(QPen(edge, 1.5));
    // Monitor with its screen.
    p.setBrush(QColor(210, 210, 200));
    p.drawRoundedRect(QRectF(10, 4, 60, 42), 4, 4);
    QLinearGradient glass(QPointF(16, 9), QPointF(64, 40));
    glass.setColorAt(0, QColor(120, 170, 240));
    glass.setColorAt(1, QColor(20, 50, 120));
    p.setBrush(glass);
    p.drawRect(QRectF(16, 9, 48, 31));
    // Stand and keyboard.
    p.setBrush(QColor(180, 180, 170));
    p.drawRect(QRectF(34, 46, 12, 6));
    p.drawRoundedRect(QRectF(8, 53, 64, 8), 2, 2);
    return pixmap;
}

QPixmap TransferPictures::arrow(bool pointsLeft, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 64.0, size.height() / 32.0);
    // A left arrow is the right one mirrored: x becomes 64 - x, so the tip at 60 lands at 4.
    if (pointsLeft) {
        p.translate(64, 0);
        p.scale(-1, 1);
    }
    // Shaft from x 4 to 40 between y 11 and 21, head from y 3 to 29 meeting at the tip (60, 16),
    // all on a 64 x 32 grid.
    QPainterPath path;
    path.moveTo(4, 11);
    path.lineTo(40, 11);
    path.lineTo(40, 3);
    path.lineTo(60, 16);
    path.lineTo(40, 29);
    path.lineTo(40, 21);
    path.lineTo(4, 21);
    path.closeSubpath();
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.setBrush(QColor(230, 40, 40));
    p.drawPath(path);
    return pixmap;
}

QPixmap TransferPictures::transferArrow(const QString &home, bool pointsLeft, const QSize &size)
{
    const QString file = QDir(home).filePath(
        pointsLeft ? QStringLiteral("Arw05lt.ico") : QStringLiteral("Arw05rt.ico"));
    // A file that is missing, or that QPixmap cannot read, falls back to the drawn arrow.
    if (QFileInfo(file).isFile()) {
        QPixmap fromHome(file);
        if (!fromHome.isNull())
            return fromHome.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return arrow(pointsLeft, size);
}

} // namespace tavrel
