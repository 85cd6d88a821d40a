#pragma once

#include <QLabel>

namespace tavrel {

/// A one-line label for a path: a path longer than the line is drawn shortened in the middle,
/// so the folder's start and the file name stay in sight; text() and the tip hold all of it.
/// Its height never changes with the path, so nothing below it moves.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget *parent = nullptr);

    /// Shows path (and puts it in the tip).
    void setPath(const QString &path);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrel
