/*
 * Shows a borderless, always-on-top splash window with one large bold line on a light violet
 * background, centred on the primary screen and painted before showNow returns.
 */
#include "gui/app/loadingbanner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace tavrel {

LoadingBanner::LoadingBanner(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("LoadingBanner"));
    // The banner appears without taking focus from the window that is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(pal);

    auto *label = new QLabel(QStringLiteral("Tavrel Loading Now!!"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(36, 24, 36, 24);
    layout->addWidget(label);
}

void LoadingBanner::showNow()
{
    // adjustSize comes first so that rect() has the final size when the centre is worked out.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    // repaint paints at once. processEvents then lets the window system show the banner while
    // startup goes on, without running any clicks or keys.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tavrel
