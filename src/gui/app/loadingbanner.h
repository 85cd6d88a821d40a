#pragma once

#include <QWidget>

namespace tavrel {

/// The small borderless window shown while Tavrel starts: one line, centred on the screen,
/// no task-bar entry, painted at once.
class LoadingBanner : public QWidget {
    Q_OBJECT
public:
    explicit LoadingBanner(QWidget *parent = nullptr);

    /// Shows the banner centred and paints it before returning.
    void showNow();
};

} // namespace tavrel
