#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace tavrel {

class LinkLabel;

/// What the three menus share: the light blue look, a fixed single border without maximise
/// button, and entries that act as links (magenta under the mouse, back to their own colour
/// when the mouse moves over the free area of the window).
class MenuWindow : public QWidget {
    Q_OBJECT
public:
    explicit MenuWindow(QWidget *parent = nullptr);

    /// Every entry back to its own colour.
    void resetHighlights();
    /// Entry i of the control array Label2 (nullptr when there is none).
    LinkLabel *entry(int i) const;
    int entryCount() const { return static_cast<int>(m_entries.size()); }

    /// The light blue background of the menus and of model selection (192, 192, 255).
    static QColor background() { return QColor(192, 192, 255); }
    static void useMenuLook(QWidget *window);
    /// Fixes the window to its laid-out size and centres it on the screen.
    static void fixAndCentre(QWidget *window);
    /// The help picture "PicHelp" with its tool tip, on any window that offers help.
    static QToolButton *makeHelpPicture(QWidget *parent);

protected:
    /// Makes entry index of Label2 ("Label2_<index>") with its normal colour.
    LinkLabel *addEntry(int index, const QString &text, const QColor &normal = Qt::black);
    /// The larger bold font of menu entries.
    static QFont entryFont(const QFont &base);
    static QFont headingFont(const QFont &base);
    /// Makes entry unavailable: its screen is not part of this version.
    static void markUnavailable(QWidget *entry);
    /// The dark blue heading "Label1".
    QLabel *addHeading(const QString &text);
    /// The help picture "PicHelp" with its tool tip.
    QToolButton *addHelpPicture();
    /// The bold, centred selection line "Label3".
    QLabel *addSelectionLine(int minimumWidth);
    /// The return button "Command1" with the arrow picture and its tool tip.
    QPushButton *addReturnButton(const QString &text);

    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QList<LinkLabel *> m_entries;
};

} // namespace tavrel
