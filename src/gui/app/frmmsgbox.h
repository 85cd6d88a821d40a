#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace tavrel {

/// The program's own message box: a message, an optional icon and a row of buttons with any
/// captions. Set the properties, then call ShowBox, which answers the index of the button.
/// Escape and the close box answer the Cancel button; a caption ending in "(&Y)" answers to
/// the keys Y and y. Controls: Picture1 (icon), Label1 (message), Command1_<i> (buttons).
class frmMsgBox : public QDialog {
    Q_OBJECT

public:
    explicit frmMsgBox(QWidget *parent = nullptr);

    /// The message; it wraps and the box grows to fit.
    QString MsgText;
    /// Window caption; an empty title shows the program's title.
    QString Title;
    /// One button per caption, index 0 first. Without any, one "OK" button is shown.
    QStringList Buttons;
    /// Index of the default button (Enter); ignored when out of range.
    int Default = 0;
    /// Index of the button Escape and the close box answer; ignored when out of range, and
    /// then only a button closes the box.
    int Cancel = 0;
    /// "Critical", "Question", "Exclamation", "Information", or empty for no icon.
    QString MsgIcon;

    /// Shows the box modally and returns the index of the button that closed it.
    int ShowBox();

    /// Builds the box from the properties: captions, button row, icon, message and size.
    /// ShowBox does this itself; call it to look at the layout without showing the box.
    void loadBox();

    /// Index of the button that closed the box, -1 while none did.
    int clickedIndex() const { return m_clicked; }

    /// Design units of the box: 15 twips make one pixel.
    static constexpr int kTwipsPerPixel = 15;
    static int twipsToPixels(int twips);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void reject() override;

private:
    bool validIndex(int index) const;
    void buttonClicked(int index);
    bool answerKey(const QString &text);

    QLabel *m_picture;
    QLabel *m_label;
    QList<QPushButton *> m_buttons;
    int m_clicked = -1;
};

} // namespace tavrel
