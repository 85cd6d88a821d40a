#pragma once

#include <QPixmap>

namespace tavrel {

/// The pictures of the data screen's transfer panel: the computer, and the arrow that shows
/// the direction of a running transfer.
class TransferPictures {
public:
    /// A desktop computer: screen and stand.
    static QPixmap computer(const QSize &size);
    /// A thick arrow pointing left (camcorder to computer) or right.
    static QPixmap arrow(bool pointsLeft, const QSize &size);
    /// The arrow of a transfer: "Arw05lt.ico" (left) or "Arw05rt.ico" (right) from the home
    /// folder when present and readable, else the drawn one; scaled to size.
    static QPixmap transferArrow(const QString &home, bool pointsLeft, const QSize &size);
};

} // namespace tavrel
