/*
 * Tests of frmMsgBox, a custom message box set up through public fields (Title, MsgText, Buttons,
 * Default, Cancel, MsgIcon), laid out by loadBox() and shown modally by ShowBox(), which returns
 * the chosen button index that clickedIndex() also reports. The layout tests call loadBox()
 * directly and compare geometry in pixels, converting designed twip sizes with kTwipsPerPixel. The
 * answer tests queue an action with whenShown before calling ShowBox, because ShowBox blocks in
 * its own modal loop until the box is answered.
 */
#include "gui/app/frmmsgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace tavrel;

namespace {

// The minimum button width in pixels; integer division, so with 15 twips per pixel it would be 80.
constexpr int kPx1200Twips = 1200 / frmMsgBox::kTwipsPerPixel;

// Buttons are named Command1_<index>; the result is null when the box has fewer buttons.
QPushButton *button(frmMsgBox &box, int index)
{
    return box.findChild<QPushButton *>(QStringLiteral("Command1_%1").arg(index));
}

/// Runs action on the box once it is up and active, from inside ShowBox's modal loop. A box
/// the action failed to close is hidden after a while, without an answer (clickedIndex -1),
/// so a failing test ends instead of hanging.
void whenShown(const std::function<void(frmMsgBox *)> &action)
{
    // Polls every 5 ms because ShowBox has not returned yet; the timer has no parent and deletes
    // itself once the box is found. Waiting for isActiveWindow makes key clicks reach the box, and
    // the 5-second hide is parented to the box so it is dropped along with it.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *box = qobject_cast<frmMsgBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(5000, box, [box] { box->hide(); });
        action(box);
    });
    poll->start(5);
}

/// Closes the box as its close box does: a close event from the window system.
void clickCloseBox(QWidget *box)
{
    QCloseEvent event;
    // Marking the event spontaneous makes it look like the window system's close;
    // programCannotCloseTheBoxBeforeAnAnswer shows that a plain close() is refused before an
    // answer.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(box, &event);  // sendEvent would clear the flag
}

/// Left and right margins of the button row inside the box.
QPair<int, int> rowMargins(frmMsgBox &box, int count)
{
    const int left = button(box, 0)->geometry().left();
    // geometry().right() is inclusive, hence the -1: a 200 px box whose last button ends at x 189
    // has a right margin of 10.
    const int right = box.width() - button(box, count - 1)->geometry().right() - 1;
    return {left, right};
}

} // namespace

class TestFrmMsgBox : public QObject {
    Q_OBJECT

private slots:
    void designedCaptionAndTitles();
    void oneOkButtonIsWideAndCentred();
    void wideButtonRowWidensTheBoxAndStaysCentred();
    void messageWrapsAndPushesTheButtonsDown();
    void iconTakesTheLeftOfTheMessage();
    void answers_data();
    void answers();
    void programCannotCloseTheBoxBeforeAnAnswer();
    void withoutACancelButtonOnlyAButtonCloses();
    void withoutButtonsOneOkAnswers();
};

// Before loadBox the designed caption shows; after it, Title is used, and an empty Title falls
// back to "Tavrel". Only the close button is offered.
void TestFrmMsgBox::designedCaptionAndTitles()
{
    frmMsgBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("Custom Message Box"));
    QCOMPARE(box.Title, QStringLiteral("Tavrel"));
    box.loadBox();
    QCOMPARE(box.windowTitle(), QStringLiteral("Tavrel"));
    box.Title = QString();
    box.loadBox();
    QCOMPARE(box.windowTitle(), QStringLiteral("Tavrel"));
    box.Title = QStringLiteral("Key input");
    box.loadBox();
    QCOMPARE(box.windowTitle(), QStringLiteral("Key input"));
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
}

// A single OK is at least 1200 twips wide, centred to within 1 px, and is the default button.
void TestFrmMsgBox::oneOkButtonIsWideAndCentred()
{
    frmMsgBox box;
    box.MsgText = QStringLiteral("Data is not set.");
    box.Buttons = {QStringLiteral("OK")};
    box.loadBox();
    QPushButton *ok = button(box, 0);
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->width() >= kPx1200Twips);
    const auto [left, right] = rowMargins(box, 1);
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
    QVERIFY(button(box, 1) == nullptr);
    QVERIFY(ok->isDefault());
}

// Six buttons widen the box past its designed width while each keeps at least 1200 twips and its
// caption's width, all on one row and centred.
void TestFrmMsgBox::wideButtonRowWidensTheBoxAndStaysCentred()
{
    frmMsgBox box;
    box.MsgText = QStringLiteral("Check the camcorder.");
    box.loadBox();
    const int designedWidth = box.width();

    QStringList captions;
    for (int i = 0; i < 5; ++i)
        captions << QStringLiteral("A rather long caption number %1").arg(i);
    captions << QStringLiteral("OK");
    box.Buttons = captions;
    box.loadBox();
    QVERIFY(box.width() > designedWidth);

    const QFontMetrics metrics(button(box, 0)->font());
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton *b = button(box, i);
        QVERIFY(b != nullptr);
        QCOMPARE(b->text(), captions.at(i));
        QVERIFY(b->width() >= kPx1200Twips);
        QVERIFY(b->width() >= metrics.horizontalAdvance(captions.at(i)));
        QCOMPARE(b->y(), button(box, 0)->y());
        if (i > 0) {
            // The gap is the next button's x minus the previous button's inclusive right edge
            // minus 1.
            const int gap = b->x() - button(box, i - 1)->geometry().right() - 1;
            QVERIFY2(gap >= 6 && gap <= 8, qPrintable(QString::number(gap)));  // 100 twips
        }
    }
    const auto [left, right] = rowMargins(box, static_cast<int>(captions.size()));
    QVERIFY(qAbs(left - right) <= 1);
    QVERIFY(left >= 9);  // 300 twips shared by both sides

    // A shorter list afterwards drops the buttons it no longer needs.
    box.Buttons = {QStringLiteral("OK"), QStringLiteral("NG")};
    box.loadBox();
    QVERIFY(button(box, 2) == nullptr);
    QCOMPARE(button(box, 1)->text(), QStringLiteral("NG"));
}

// A long message wraps to more than two lines inside the box, the buttons stay at least 20 px
// below the label, and the box grows taller.
void TestFrmMsgBox::messageWrapsAndPushesTheButtonsDown()
{
    frmMsgBox box;
    box.MsgText = QStringLiteral("Short.");
    box.loadBox();
    const int shortHeight = box.height();
    auto *label = box.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label != nullptr);
    QVERIFY(button(box, 0)->y() >= label->geometry().bottom() + 20);  // 300 twips below

    box.MsgText = QStringLiteral("Make the switch of a CamCorder a camera mode. Do not disconnect "
                                 "power or data cable while executing. There is a case which "
                                 "cannot be restored.");
    box.loadBox();
    QCOMPARE(label->text(), box.MsgText);
    QVERIFY(label->height() > 2 * label->fontMetrics().height());
    QVERIFY(label->geometry().right() < box.width());
    QVERIFY(button(box, 0)->y() >= label->geometry().bottom() + 20);
    QVERIFY(box.height() > shortHeight);
    QVERIFY(button(box, 0)->geometry().bottom() < box.height());
}

// Each known icon name shows a picture with the message to its right and the buttons below it; an
// empty or unknown name hides the picture and starts the label at 240 twips.
void TestFrmMsgBox::iconTakesTheLeftOfTheMessage()
{
    frmMsgBox box;
    box.MsgText = QStringLiteral("Press the key.");
    auto *picture = box.findChild<QLabel *>(QStringLiteral("Picture1"));
    auto *label = box.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(picture != nullptr && label != nullptr);
    // Shown first, so picture->isVisible() reflects what loadBox decided rather than the unshown
    // parent.
    box.show();

    for (const char *icon : {"Critical", "Question", "Exclamation", "Information"}) {
        box.MsgIcon = QLatin1String(icon);
        box.loadBox();
        QVERIFY2(picture->isVisible(), icon);
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(label->x() > picture->geometry().right());
        QVERIFY(button(box, 0)->y() > picture->geometry().bottom());
    }
    for (const char *icon : {"", "Unknown"}) {
        box.MsgIcon = QLatin1String(icon);
        box.loadBox();
        QVERIFY2(!picture->isVisible(), icon);
        QCOMPARE(label->x(), 240 / frmMsgBox::kTwipsPerPixel);
    }
}

// Each action is a comma-separated script run on the shown box. With buttons OK(&Y), NG(&N), STOP
// and Cancel 1, y or Y answers 0 and n answers 1 regardless of Default, Enter answers Default, and
// Escape or the close box answers Cancel.
void TestFrmMsgBox::answers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer");

    // The adjustment run's key-input box: OK, NG, STOP with NG as the cancel button.
    QTest::newRow("click STOP") << "click 2" << 0 << 2;
    QTest::newRow("click OK") << "click 0" << 0 << 0;
    QTest::newRow("key y") << "key y" << 0 << 0;
    QTest::newRow("key Y") << "key Y" << 2 << 0;
    QTest::newRow("key n") << "key n" << 0 << 1;
    // s is no button's mnemonic, so the box stays up until Enter answers the default, 2.
    QTest::newRow("other key ignored, then Enter") << "key s,Enter" << 2 << 2;
    QTest::newRow("Enter answers the default") << "Enter" << 0 << 0;
    QTest::newRow("Escape answers cancel") << "Escape" << 0 << 1;
    QTest::newRow("close box answers cancel") << "closebox" << 2 << 1;
}

void TestFrmMsgBox::answers()
{
    QFETCH(QString, action);
    QFETCH(int, defaultButton);
    QFETCH(int, answer);

    frmMsgBox box;
    box.MsgText = QStringLiteral("Is the picture right?");
    box.Buttons = {QStringLiteral("OK(&Y)"), QStringLiteral("NG(&N)"), QStringLiteral("STOP")};
    box.Default = defaultButton;
    box.Cancel = 1;
    box.MsgIcon = QStringLiteral("Information");
    whenShown([action](frmMsgBox *shown) {
        // Steps run in order: "click N" clicks button N, and "key c" sends the single character at
        // position 4.
        for (const QString &step : action.split(QLatin1Char(','))) {
            if (step.startsWith(QLatin1String("click ")))
                QTest::mouseClick(button(*shown, step.mid(6).toInt()), Qt::LeftButton);
            else if (step.startsWith(QLatin1String("key ")))
                QTest::keyClick(shown->windowHandle(), step.at(4).toLatin1());
            else if (step == QLatin1String("Enter"))
                QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
            else if (step == QLatin1String("Escape"))
                QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
            else if (step == QLatin1String("closebox"))
                clickCloseBox(shown);
        }
    });
    QCOMPARE(box.ShowBox(), answer);
    QCOMPARE(box.clickedIndex(), answer);
    // The box is hidden once an answer is given.
    QVERIFY(!box.isVisible());
}

// close() returns false and the box stays visible until a button is clicked.
void TestFrmMsgBox::programCannotCloseTheBoxBeforeAnAnswer()
{
    frmMsgBox box;
    box.Buttons = {QStringLiteral("OK"), QStringLiteral("NG")};
    box.Cancel = 1;
    bool stayedOpen = false;
    whenShown([&stayedOpen](frmMsgBox *shown) {
        QVERIFY(!shown->close());
        stayedOpen = shown->isVisible();
        QTest::mouseClick(button(*shown, 0), Qt::LeftButton);
    });
    QCOMPARE(box.ShowBox(), 0);
    QCOMPARE(box.clickedIndex(), 0);
    QVERIFY(stayedOpen);
}

// Cancel 5 is past the two buttons, so Escape and the close box neither answer nor close, and
// clickedIndex stays negative.
void TestFrmMsgBox::withoutACancelButtonOnlyAButtonCloses()
{
    frmMsgBox box;
    box.Buttons = {QStringLiteral("OK"), QStringLiteral("NG")};
    box.Cancel = 5;
    bool stayedOpen = false;
    whenShown([&stayedOpen](frmMsgBox *shown) {
        QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
        clickCloseBox(shown);
        stayedOpen = shown->isVisible() && shown->clickedIndex() < 0;
        QTest::mouseClick(button(*shown, 1), Qt::LeftButton);
    });
    QCOMPARE(box.ShowBox(), 1);
    QCOMPARE(box.clickedIndex(), 1);
    QVERIFY(stayedOpen);
}

// An empty Buttons list yields one OK button; with Default 3 pointing past it, Escape still
// answers 0.
void TestFrmMsgBox::withoutButtonsOneOkAnswers()
{
    frmMsgBox box;
    box.MsgText = QStringLiteral("Done.");
    box.Default = 3;
    whenShown([](frmMsgBox *shown) {
        QVERIFY(button(*shown, 1) == nullptr);
        QCOMPARE(button(*shown, 0)->text(), QStringLiteral("OK"));
        QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
    });
    QCOMPARE(box.ShowBox(), 0);
    QCOMPARE(box.clickedIndex(), 0);
}

QTEST_MAIN(TestFrmMsgBox)
#include "tst_frmmsgbox.moc"
