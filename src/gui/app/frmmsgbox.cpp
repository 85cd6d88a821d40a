/*
 * Custom message box laid out in twips and converted to pixels with kTwipsPerPixel. The caller
 * sets the public fields Title, Buttons, MsgText, MsgIcon, Default and Cancel, then calls ShowBox.
 * loadBox() makes one button per caption, widens the form to fit the button row, wraps the message
 * beside the optional icon and puts the buttons below the text, and exec() runs the box modally.
 * The answer is the index of the first button chosen, by click, by a key matching a "(&X)" caption
 * ending, or through Escape and the close box, which both count as Cancel; ShowBox returns Cancel
 * or -1 when no button was chosen.
 */
#include "gui/app/frmmsgbox.h"

#include "core/app/messageservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace tavrel {

namespace {

// The box as designed, in twips.
constexpr int kFormWidth = 4680;
constexpr int kFormHeight = 1695;
constexpr int kIconLeft = 240;
constexpr int kIconTop = 240;
constexpr int kIconSize = 480;
constexpr int kLabelLeft = 960;
constexpr int kLabelTop = 240;
constexpr int kButtonTop = 1080;
constexpr int kButtonHeight = 375;
// Layout rules of the button row and the message.
constexpr int kMinButtonWidth = 1200;
constexpr int kCaptionPadding = 400;
constexpr int kButtonGap = 100;
constexpr int kRowMargin = 300;
constexpr int kButtonsBelowText = 300;

// The caption as shown: a single '&' marks the mnemonic, "&&" is a literal '&'.
QString shownCaption(const QString &caption)
{
    // E.g. "&&Save" shows "&Save" and "Sa&ve" shows "Save"; a '&' at the end has no character
    // after it and is kept.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

// The inverse of twipsToPixels without rounding, used to bring measured pixel sizes back into the
// twips layout.
int pixelsToTwips(int pixels)
{
    return pixels * frmMsgBox::kTwipsPerPixel;
}

// Width and height are the rounded far edge minus the rounded near edge, so rectangles that meet
// in twips still meet in pixels after rounding.
QRect twipsRect(int left, int top, int width, int height)
{
    const int x = frmMsgBox::twipsToPixels(left);
    const int y = frmMsgBox::twipsToPixels(top);
    return QRect(x, y, frmMsgBox::twipsToPixels(left + width) - x,
                 frmMsgBox::twipsToPixels(top + height) - y);
}

} // namespace

int frmMsgBox::twipsToPixels(int twips)
{
    // Rounds to the nearest pixel, with halves going up for non-negative input.
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// Title starts as the program title. Button 0 is made here with "OK" so that the box always has a
// button; loadBox() moves and resizes it.
frmMsgBox::frmMsgBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      Title(programTitle()),
      m_picture(new QLabel(this)),
      m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(QStringLiteral("Custom Message Box"));
    setModal(true);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(twipsRect(kIconLeft, kIconTop, kIconSize, kIconSize));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextFormat(Qt::PlainText);
    m_label->move(twipsToPixels(kLabelLeft), twipsToPixels(kLabelTop));

    auto *first = new QPushButton(QStringLiteral("OK"), this);
    first->setObjectName(QStringLiteral("Command1_0"));
    first->setGeometry(twipsRect(0, kButtonTop, kMinButtonWidth, kButtonHeight));
    // The filter lets mnemonic keys answer the box while this button has the focus.
    first->installEventFilter(this);
    connect(first, &QPushButton::clicked, this, [this] { buttonClicked(0); });
    m_buttons.append(first);
    setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight));
}

bool frmMsgBox::validIndex(int index) const
{
    return index >= 0 && index < m_buttons.size();
}

void frmMsgBox::loadBox()
{
    // An empty Title falls back to the program title.
    setWindowTitle(Title.isEmpty() ? programTitle() : Title);

    // One button per caption; button 0 exists already and keeps "OK" when there is none.
    const qsizetype count = std::max<qsizetype>(1, Buttons.size());
    // Repeated loads reuse the buttons: extras are deleted from the end, and new ones capture
    // their own index for buttonClicked.
    while (m_buttons.size() > count)
        delete m_buttons.takeLast();
    while (m_buttons.size() < count) {
        const int index = static_cast<int>(m_buttons.size());
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, index] { buttonClicked(index); });
        m_buttons.append(button);
    }

    // The button row: each at least 1200 wide, 100 apart.
    QList<int> lefts;
    QList<int> widths;
    int left = 0;
    for (qsizetype i = 0; i < count; ++i) {
        QPushButton *button = m_buttons.at(i);
        // With no captions, button 0 keeps the text it already has.
        if (i < Buttons.size())
            button->setText(Buttons.at(i));
        const int captionWidth = pixelsToTwips(
            QFontMetrics(button->font()).horizontalAdvance(shownCaption(button->text())));
        // Caption width plus 400 twips, at least 1200: a caption 900 twips wide gives 1300, one
        // 700 wide gives 1200.
        const int width = std::max(kMinButtonWidth, captionWidth + kCaptionPadding);
        lefts.append(left);
        widths.append(width);
        left += width + kButtonGap;
    }
    // E.g. two 1200-wide buttons sit at lefts 0 and 1300, so the row is 2500 wide; the form stays
    // 4680 because 2500 + 300 is smaller, and the row is shifted by (4680 - 2500) / 2 = 1090 to
    // centre it.
    const int rowWidth = lefts.last() + widths.last();
    const int formWidth = std::max(kFormWidth, rowWidth + kRowMargin);
    const int shift = (formWidth - rowWidth) / 2;

    // Icon; without one the message moves left into the icon's place.
    const int gap = kLabelLeft - (kIconLeft + kIconSize);
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
    // MsgIcon is matched as exact text; an empty or unknown value shows no icon.
    if (MsgIcon == QLatin1String("Critical"))
        standard = QStyle::SP_MessageBoxCritical;
    else if (MsgIcon == QLatin1String("Question"))
        standard = QStyle::SP_MessageBoxQuestion;
    else if (MsgIcon == QLatin1String("Exclamation"))
        standard = QStyle::SP_MessageBoxWarning;
    else if (MsgIcon == QLatin1String("Information"))
        standard = QStyle::SP_MessageBoxInformation;
    const bool hasIcon = standard != QStyle::SP_CustomBase;
    int labelLeft = kLabelLeft;
    if (hasIcon) {
        const int side = twipsToPixels(kIconSize);
        m_picture->setPixmap(style()->standardIcon(standard, nullptr, this).pixmap(side, side));
        m_picture->show();
    } else {
        m_picture->clear();
        m_picture->hide();
        // Without an icon the text starts at 240, where the icon would have started.
        labelLeft = gap;
    }

    // The message wraps to the width left beside the icon and grows downwards.
    const int labelWidth = formWidth - labelLeft - 2 * gap;
    m_label->setText(MsgText);
    const int labelPixelWidth = twipsToPixels(labelWidth);
    // The height the wrapped text needs at that width; it is clamped at 0 in case no height is
    // reported.
    const int labelPixelHeight = m_label->heightForWidth(labelPixelWidth);
    m_label->setGeometry(twipsToPixels(labelLeft), twipsToPixels(kLabelTop), labelPixelWidth,
                         std::max(0, labelPixelHeight));
    int textBottom = kLabelTop + pixelsToTwips(std::max(0, labelPixelHeight));
    // With an icon the buttons never rise above its bottom at 720: a message 195 twips high ends
    // at 435, is raised to 720, and the buttons go to 1020.
    if (hasIcon)
        textBottom = std::max(textBottom, kIconTop + kIconSize);
    const int buttonTop = textBottom + kButtonsBelowText;

    for (qsizetype i = 0; i < count; ++i) {
        QPushButton *button = m_buttons.at(i);
        button->setGeometry(twipsRect(lefts.at(i) + shift, buttonTop, widths.at(i),
                                      kButtonHeight));
        // A Default outside the buttons makes none of them default and gives none of them the
        // focus.
        button->setDefault(i == Default);
        button->show();
    }
    // The height grows by how far the buttons moved: with buttons at 1020 the form is 1695 + 1020
    // - 1080 = 1635 twips high.
    setFixedSize(twipsToPixels(formWidth), twipsToPixels(kFormHeight + buttonTop - kButtonTop));

    if (validIndex(Default))
        m_buttons.at(Default)->setFocus();
}

int frmMsgBox::ShowBox()
{
    // Reset so that the box can be shown again and its first click counts.
    m_clicked = -1;
    loadBox();
    exec();
    // exec()'s result is not used; the answer is the button index, or Cancel when no button was
    // chosen and Cancel is a valid index, else -1.
    if (m_clicked < 0)
        return validIndex(Cancel) ? Cancel : -1;
    return m_clicked;
}

void frmMsgBox::buttonClicked(int index)
{
    // Only the first choice counts; later clicks or keys while the box is closing are ignored.
    if (m_clicked >= 0)
        return;
    m_clicked = index;
    done(index);
}

bool frmMsgBox::answerKey(const QString &text)
{
    // Only a single printable character is matched, in upper case against captions ending in
    // "(&X)", e.g. y or Y answers "Yes(&Y)". The first button that matches wins, and a caption
    // like "&Yes" is not matched.
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    const QString suffix = QStringLiteral("(&") + text.toUpper() + QLatin1Char(')');
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->text().endsWith(suffix)) {
            buttonClicked(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool frmMsgBox::eventFilter(QObject *watched, QEvent *event)
{
    // The box sees the keys before its buttons do.
    if (event->type() == QEvent::KeyPress
        && answerKey(static_cast<QKeyEvent *>(event)->text()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmMsgBox::keyPressEvent(QKeyEvent *event)
{
    if (answerKey(event->text()))
        return;
    QDialog::keyPressEvent(event);
}

// Without a valid Cancel index, Escape does nothing and the box stays open.
void frmMsgBox::reject()
{
    // Escape answers the cancel button.
    if (validIndex(Cancel))
        buttonClicked(Cancel);
}

void frmMsgBox::closeEvent(QCloseEvent *event)
{
    if (m_clicked >= 0) {
        event->accept();
        return;
    }
    // The close box and the window menu count as the cancel button; the program closing the
    // box before a button was chosen is refused.
    if (event->spontaneous() && validIndex(Cancel)) {
        buttonClicked(Cancel);
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace tavrel
