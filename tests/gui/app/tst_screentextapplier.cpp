/*
 * Checks applyScreenTexts against hand-built screens. Each test names its widgets the way a real
 * screen names its controls, applies one of the Set...Texts tables for language 1 or 2, and
 * compares the texts and titles that result. The returned list holds the problems met, so an empty
 * list means every control the table names was found and could take its text. Controls start with
 * the text "designed" or with none, so a value that was set can be told apart from one left alone.
 */
#include "gui/app/screentextapplier.h"

#include "support/findcontrol.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavrel;

/// A screen found by its class name, as the real screens are.
class Cyo_FrmDsave : public QWidget {
    Q_OBJECT
public:
    // No object name is set on this widget, so only its class name can tie it to the save table.
    // The one button carries CmdSave, the name the table addresses.
    Cyo_FrmDsave()
    {
        auto *save = new QPushButton(QStringLiteral("designed"), this);
        save->setObjectName(QStringLiteral("CmdSave"));
    }
};

class TestScreenTextApplier : public QObject {
    Q_OBJECT

private slots:
    void dataScreenMenusButtonsAndLabels();
    void screenFoundByClassNameGetsItsWindowCaption();
    void controlArraysAndGroupBoxes();
    void englishOnlyCaptionStaysDesignedInJapanese();
    void missingAndCaptionlessControlsAreReported();
};

namespace {

/// Cyo_FrmMain with the controls its setter names: a menu bar with menus and items, buttons
/// and labels.
std::unique_ptr<QWidget> dataScreen()
{
    // The screen's object name ties it to SetDataScreenTexts, and each child below is named after
    // a control in that table, so applying the table reports no problems.
    auto screen = std::make_unique<QWidget>();
    screen->setObjectName(QStringLiteral("Cyo_FrmMain"));
    auto *bar = new QMenuBar(screen.get());
    // Menus and actions start as "designed" so a replaced title shows; the buttons and labels
    // below start with no text.
    QMenu *file = bar->addMenu(QStringLiteral("designed"));
    file->setObjectName(QStringLiteral("MnuFile"));
    QMenu *view = bar->addMenu(QStringLiteral("designed"));
    view->setObjectName(QStringLiteral("MnuView"));
    QMenu *help = bar->addMenu(QStringLiteral("designed"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    for (const char *name : {"MnuAllPage", "MnuSave", "MnuEnd"})
        file->addAction(QStringLiteral("designed"))->setObjectName(QLatin1String(name));
    for (const char *name : {"MnuFlexViewOn", "MnuFlexViewOff"})
        view->addAction(QStringLiteral("designed"))->setObjectName(QLatin1String(name));
    help->addAction(QStringLiteral("designed"))->setObjectName(QStringLiteral("MnuVer"));
    for (const char *name : {"B_Read", "B_Write"})
        (new QPushButton(screen.get()))->setObjectName(QLatin1String(name));
    for (const char *name : {"L_CP", "L_Video", "L_Page", "L_Add", "L_Data"})
        (new QLabel(screen.get()))->setObjectName(QLatin1String(name));
    return screen;
}

// Shorthand for findControl with a C string name, returning the control of type T under screen.
template<typename T>
T *child(QWidget *screen, const char *name)
{
    return tavrel::test::findControl<T>(screen, QLatin1String(name));
}

} // namespace

void TestScreenTextApplier::dataScreenMenusButtonsAndLabels()
{
    auto screen = dataScreen();
    // Language 2 gives the English texts and language 1 the Japanese ones, as the comparisons
    // below show.
    QCOMPARE(applyScreenTexts(screen.get(), SetDataScreenTexts(2)), QStringList());
    QCOMPARE(child<QMenu>(screen.get(), "MnuFile")->title(), QStringLiteral("File"));
    QCOMPARE(child<QAction>(screen.get(), "MnuEnd")->text(), QStringLiteral("To Menu"));
    QCOMPARE(child<QAction>(screen.get(), "MnuAllPage")->text(),
             QStringLiteral("Load Cam Data from File"));
    QCOMPARE(child<QAction>(screen.get(), "MnuFlexViewOff")->text(), QStringLiteral(" Off"));
    QCOMPARE(child<QPushButton>(screen.get(), "B_Write")->text(), QStringLiteral("Write"));
    QCOMPARE(child<QLabel>(screen.get(), "L_Video")->text(), QStringLiteral("CamCorder"));

    // Applied again over the English texts, every control is overwritten, though MnuSave keeps the
    // same English text in language 1 too.
    QCOMPARE(applyScreenTexts(screen.get(), SetDataScreenTexts(1)), QStringList());
    QCOMPARE(child<QMenu>(screen.get(), "MnuFile")->title(), QStringLiteral("ﾌｧｲﾙ"));
    QCOMPARE(child<QPushButton>(screen.get(), "B_Read")->text(), QStringLiteral("読込み"));
    QCOMPARE(child<QAction>(screen.get(), "MnuSave")->text(),
             QStringLiteral("Save Cam Data to File"));
}

void TestScreenTextApplier::screenFoundByClassNameGetsItsWindowCaption()
{
    Cyo_FrmDsave screen;
    // Language 1 still yields the English caption "Data Save" here, and the button text keeps its
    // two trailing spaces.
    QCOMPARE(applyScreenTexts(&screen, SetSaveTexts(1)), QStringList());
    QCOMPARE(screen.windowTitle(), QStringLiteral("Data Save"));
    QCOMPARE(child<QPushButton>(&screen, "CmdSave")->text(), QStringLiteral("SAVE  "));
}

void TestScreenTextApplier::controlArraysAndGroupBoxes()
{
    QWidget screen;
    // Frame1 and Frame2 are group boxes that take a title, and OptionN_i are radio buttons named
    // by frame number and index, as in a control array.
    screen.setObjectName(QStringLiteral("FrmKisyu"));
    auto *layout = new QVBoxLayout(&screen);
    for (const char *name : {"Label1", "Label2", "Label3"})
        (new QLabel(&screen))->setObjectName(QLatin1String(name));
    for (int frame = 1; frame <= 2; ++frame) {
        auto *box = new QGroupBox(&screen);
        box->setObjectName(QStringLiteral("Frame%1").arg(frame));
        layout->addWidget(box);
        auto *inner = new QVBoxLayout(box);
        for (int i = 0; i < 2; ++i) {
            auto *option = new QRadioButton(box);
            option->setObjectName(QStringLiteral("Option%1_%2").arg(frame).arg(i));
            inner->addWidget(option);
        }
    }
    (new QPushButton(&screen))->setObjectName(QStringLiteral("Command1"));

    QCOMPARE(applyScreenTexts(&screen, SetModelSelectTexts(2)), QStringList());
    QCOMPARE(screen.windowTitle(), QStringLiteral("Model selection"));
    QCOMPARE(child<QGroupBox>(&screen, "Frame2")->title(), QStringLiteral("Language"));
    QCOMPARE(child<QRadioButton>(&screen, "Option1_0")->text(), QStringLiteral("NTSC"));
    QCOMPARE(child<QRadioButton>(&screen, "Option1_1")->text(), QStringLiteral("PAL"));
    QCOMPARE(child<QRadioButton>(&screen, "Option2_0")->text(), QStringLiteral("Japanese"));
    QCOMPARE(child<QPushButton>(&screen, "Command1")->text(), QStringLiteral("To menu"));
}

void TestScreenTextApplier::englishOnlyCaptionStaysDesignedInJapanese()
{
    QWidget screen;
    screen.setObjectName(QStringLiteral("Cyo_FrmSetDir2"));
    auto *label3 = new QLabel(QStringLiteral("designed"), &screen);
    label3->setObjectName(QStringLiteral("Label3"));
    for (const char *name : {"Label1", "Label2"})
        (new QLabel(&screen))->setObjectName(QLatin1String(name));
    for (const char *name : {"Command1", "Command2", "Command3"})
        (new QPushButton(&screen))->setObjectName(QLatin1String(name));

    // The Japanese table leaves Label3 alone, so its designed text stays while the window title is
    // still set; the English table then gives Label3 its caption.
    QCOMPARE(applyScreenTexts(&screen, SetSaveAsTexts(1)), QStringList());
    QCOMPARE(label3->text(), QStringLiteral("designed"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("名前を付けて保存"));
    QCOMPARE(applyScreenTexts(&screen, SetSaveAsTexts(2)), QStringList());
    QCOMPARE(label3->text(), QStringLiteral("(The plural is possible.)"));
}

void TestScreenTextApplier::missingAndCaptionlessControlsAreReported()
{
    QWidget screen;
    // Label2 is a QLineEdit, which the applier reports as having no caption, and Command3 is never
    // created.
    screen.setObjectName(QStringLiteral("Key_FrmKChk2"));
    (new QLineEdit(&screen))->setObjectName(QStringLiteral("Label2"));
    for (const char *name : {"Command1", "Command2"})
        (new QPushButton(&screen))->setObjectName(QLatin1String(name));

    // Both problems come back in the order checked below, the missing control first.
    const QStringList problems = applyScreenTexts(&screen, SetSwitchCheckTexts(2));
    QCOMPARE(problems.size(), 2);
    QVERIFY(problems.at(0).contains(QStringLiteral("no control Command3")));
    QVERIFY(problems.at(1).contains(QStringLiteral("Label2 (QLineEdit) has no caption")));
    // What could be set was set.
    QCOMPARE(child<QPushButton>(&screen, "Command2")->text(),
             QStringLiteral("Operation prohibition setting"));

    // A screen named differently from the one the table is for gives a single problem, and its
    // window title is left untouched.
    QWidget stranger;
    stranger.setObjectName(QStringLiteral("FrmOther"));
    QCOMPARE(applyScreenTexts(&stranger, SetSwitchCheckTexts(2)).size(), 1);
    QCOMPARE(stranger.windowTitle(), QString());
}

QTEST_MAIN(TestScreenTextApplier)
#include "tst_screentextapplier.moc"
