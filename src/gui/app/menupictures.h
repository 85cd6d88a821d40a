#pragma once

#include <QIcon>
#include <QPixmap>

namespace tavrel {

/// The small pictures of the menus and of model selection, drawn by the program itself so
/// they look the same on every desktop.
class MenuPictures {
public:
    /// A round help sign ("?") of side size.
    static QPixmap help(int size);
    /// A camcorder seen from the side, for the main menu.
    static QPixmap camcorder(const QSize &size);
    /// The "To menu" arrow of the buttons that return to a menu.
    static QIcon toMenu();
};

} // namespace tavrel
