#include "gui/app/menuwindow.h"

#include "gui/app/linklabel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace tavrel {

MenuWindow::MenuWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
{
    useMenuLook(this);
    setMouseTracking(true);
}

void MenuWindow::useMenuLook(QWidget *window)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, background());
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void MenuWindow::fixAndCentre(QWidget *window)
{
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

} // namespace tavrel
