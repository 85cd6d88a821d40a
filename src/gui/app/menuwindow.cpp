/*
 * Base of the menu windows: it gives them the light blue background and creates their entries,
 * heading, help picture, selection line and return button as named children. Entries are kept in
 * m_entries in the order they were added and are found again by their "Label2_<index>" names, so
 * entry() only finds entries made with addEntry. Static helpers let other windows share the look,
 * the fixed centred size and the help picture.
 */
#include "gui/app/menuwindow.h"

#include "gui/app/linklabel.h"
#include "gui/app/menupictures.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace tavrel {

// The flags list title, system menu, minimise and close, but no maximise. CustomizeWindowHint
// makes the platform use only the listed hints.
MenuWindow::MenuWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
{
    useMenuLook(this);
    // Tracking makes mouseMoveEvent arrive without a button held, so highlights clear as soon as
    // the pointer reaches the free area.
    setMouseTracking(true);
}

void MenuWindow::useMenuLook(QWidget *window)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, background());
    window->setPalette(pal);
    // Auto-fill paints the palette's Window colour even when the widget is not a top-level window.
    window->setAutoFillBackground(true);
}

void MenuWindow::fixAndCentre(QWidget *window)
{
    // adjustSize lays the window out first, so its size hint reflects its children. The fixed size
    // is the larger of that hint and the minimum in each dimension, which also stops resizing.
    // Centring uses the primary screen's available area; with no screen the window stays where it
    // is.
    window->adjustSize();
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - window->rect().center());
    }
}

void MenuWindow::resetHighlights()
{
    for (LinkLabel *label : std::as_const(m_entries))
        label->setHighlighted(false);
}

LinkLabel *MenuWindow::entry(int i) const
{
    // A linear search by name: entry(3) looks for "Label2_3". If two entries share an index, the
    // first one added is returned.
    for (LinkLabel *label : m_entries) {
        if (label->objectName() == QStringLiteral("Label2_%1").arg(i))
            return label;
    }
    return nullptr;
}

LinkLabel *MenuWindow::addEntry(int index, const QString &text, const QColor &normal)
{
    auto *label = new LinkLabel(text, this);
    label->setObjectName(QStringLiteral("Label2_%1").arg(index));
    label->setNormalColor(normal);
    label->setFont(entryFont(font()));
    m_entries << label;
    return label;
}

QFont MenuWindow::entryFont(const QFont &base)
{
    QFont f = base;
    // The entry font is 1.35 times the base point size, so 9 pt becomes 12.15 pt.
    f.setPointSizeF(base.pointSizeF() * 1.35);
    f.setBold(true);
    return f;
}

QFont MenuWindow::headingFont(const QFont &base)
{
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * 2.0);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

void MenuWindow::markUnavailable(QWidget *entry)
{
    entry->setEnabled(false);
    entry->setToolTip(QStringLiteral("This screen is not available in this version yet."));
}

void MenuWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Only moves over the free area get here: the entries keep their own.
    resetHighlights();
    QWidget::mouseMoveEvent(event);
}

QLabel *MenuWindow::addHeading(const QString &text)
{
    auto *heading = new QLabel(text, this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(headingFont(font()));
    heading->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    return heading;
}

QToolButton *MenuWindow::addHelpPicture()
{
    return makeHelpPicture(this);
}

QToolButton *MenuWindow::makeHelpPicture(QWidget *parent)
{
    auto *help = new QToolButton(parent);
    help->setObjectName(QStringLiteral("PicHelp"));
    help->setToolTip(QStringLiteral("Help"));
    help->setIcon(QIcon(MenuPictures::help(32)));
    help->setIconSize(QSize(32, 32));
    help->setAutoRaise(true);
    help->setCursor(Qt::PointingHandCursor);
    return help;
}

QLabel *MenuWindow::addSelectionLine(int minimumWidth)
{
    auto *line = new QLabel(this);
    line->setObjectName(QStringLiteral("Label3"));
    QFont lineFont = font();
    lineFont.setBold(true);
    line->setFont(lineFont);
    line->setAlignment(Qt::AlignCenter);
    line->setMinimumWidth(minimumWidth);
    return line;
}

QPushButton *MenuWindow::addReturnButton(const QString &text)
{
    auto *button = new QPushButton(MenuPictures::toMenu(), text, this);
    button->setObjectName(QStringLiteral("Command1"));
    button->setToolTip(QStringLiteral("Return to the menu. "));
    button->setIconSize(QSize(24, 24));
    button->setMinimumHeight(36);
    return button;
}

} // namespace tavrel
