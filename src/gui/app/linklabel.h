#pragma once

#include <QAbstractButton>
#include <QColor>

namespace tavrel {

/// A menu entry that looks like a label and acts as a link: it is drawn as plain text in its
/// own colour, shows a hand cursor, turns magenta while the mouse is over it, and clicks like
/// a button (an "&" in the text gives it an Alt shortcut).
class LinkLabel : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text = {}, QWidget *parent = nullptr);

    /// The colour when not highlighted.
    void setNormalColor(const QColor &color);
    QColor normalColor() const { return m_normal; }
    /// The colour the text is drawn in now.
    QColor currentColor() const { return m_highlighted ? highlightColor() : m_normal; }
    /// Whether the mouse passing over it turns it magenta (true for menu entries).
    void setHighlightOnHover(bool on) { m_highlightOnHover = on; }

    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QColor highlightColor() { return QColor(255, 0, 255); }

signals:
    /// The mouse moved onto the entry.
    void hovered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor m_normal = Qt::black;
    bool m_highlighted = false;
    bool m_highlightOnHover = true;
};

} // namespace tavrel
