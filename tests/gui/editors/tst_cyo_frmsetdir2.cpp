/*
 * Tests for the save-as destination dialog, run on a model held in a SettingEditor. They check its
 * captions, the files and folders it writes, and its refusals. init gives each test a fresh
 * harness home and an editor for KQZ with pages 0 and 0x17 and one write-enable entry. openDialog
 * builds the dialog over that editor, optionally as if a file had been opened. Option1 and Option2
 * switch between the NTSC and PAL frames of destination boxes and text fields. Command1 saves and
 * Command2 closes.
 */
#include "gui/editors/cyo_frmsetdir2.h"

#include "core/editors/settingeditor.h"
#include "core/modelcfg/modelsession.h"

#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

// Test fixture. Control lookups resolve against whichever dialog is currently open.
class TestCyoFrmSetDir2 : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionsAndTheFrameOfTheChosenSystem_data();
    void captionsAndTheFrameOfTheChosenSystem();
    void boxesAndTypedNamesOfBothSystemsAreWritten();
    void refusedDestinationsKeepTheDialog_data();
    void refusedDestinationsKeepTheDialog();
    void destinationsAlreadyThereComeCheckedOrTyped();
    void aFailedFolderIsToldAndTheDialogStays();

private:
    // Assigning m_dialog destroys any earlier dialog, so a second call in one test starts clean.
    // fileOpened set to true makes the dialog preset the destinations already on disk.
    Cyo_FrmSetDir2 &openDialog(bool fileOpened = false)
    {
        m_dialog = std::make_unique<Cyo_FrmSetDir2>(m_h->ctx, m_editor, fileOpened);
        m_dialog->show();
        return *m_dialog;
    }
    void check(const QString &name) { get<QCheckBox>(name)->setChecked(true); }
    void ok() { QTest::mouseClick(get<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton); }
    QString file(const QString &relative) const
    {
        return m_h->home.file(QStringLiteral("Model/") + relative);
    }

    std::unique_ptr<ScreenHarness> m_h;
    // The dialog writes into this editor: choosing a system sets its system field.
    SettingEditor m_editor;
    std::unique_ptr<Cyo_FrmSetDir2> m_dialog;

protected:
    const QObject *controlsOwner() const override { return m_dialog.get(); }
};

void TestCyoFrmSetDir2::init()
{
    m_h = std::make_unique<ScreenHarness>();
    m_h->buildDataScreenHome();
    m_editor = SettingEditor();
    m_editor.modelName = QStringLiteral("KQZ");
    m_editor.pages[0] = true;
    // boxOfPage gives the box of page 0x17. The saved files then carry pages 0 and 17, as the
    // loaded tabs show.
    m_editor.pages[SettingEditor::boxOfPage(0x17)] = true;
    m_editor.add(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("55"));
}

void TestCyoFrmSetDir2::cleanup()
{
    // The dialog is released before the harness it was built with.
    m_dialog.reset();
    m_h.reset();
}

void TestCyoFrmSetDir2::captionsAndTheFrameOfTheChosenSystem_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions"); // window, Label2, Label1, Command1, Command2
    QTest::newRow("English") << 2
                             << QStringList{"Save as...", "1.Specify the NTSC/PAL.",
                                            "2.Specify the destination.", "Save", "Cancel"};
    QTest::newRow("Japanese") << 1
                              << QStringList{"名前を付けて保存", "1.NTSC/PALを指定して下さい。",
                                             "2.仕向を指定して下さい。", "保存", "ｷｬﾝｾﾙ"};
}

void TestCyoFrmSetDir2::captionsAndTheFrameOfTheChosenSystem()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    m_h->ctx.selection.Language = language;
    openDialog();
    QCOMPARE(m_dialog->windowTitle(), captions.at(0));
    QCOMPARE(get<QLabel>(QStringLiteral("Label2"))->text(), captions.at(1));
    QCOMPARE(get<QLabel>(QStringLiteral("Label1"))->text(), captions.at(2));
    QCOMPARE(get<QPushButton>(QStringLiteral("Command1"))->text(), captions.at(3));
    QCOMPARE(get<QPushButton>(QStringLiteral("Command2"))->text(), captions.at(4));
    QCOMPARE(get<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("KQZ"));
    QCOMPARE(get<QCheckBox>(QStringLiteral("Check1_4"))->text(), QStringLiteral("E32"));
    QCOMPARE(get<QCheckBox>(QStringLiteral("Check2_6"))->text(), QStringLiteral("AU2"));

    QVERIFY(get<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    QVERIFY(get<QGroupBox>(QStringLiteral("FrNtsc"))->isVisible());
    QVERIFY(!get<QGroupBox>(QStringLiteral("FrPal"))->isVisible());
    // Option1, NTSC, is preselected and is already written into the editor.
    QCOMPARE(m_editor.system, QStringLiteral("NTSC"));
    get(QStringLiteral("Text1_5"))->setText(QStringLiteral("old"));
    QTest::mouseClick(get<QRadioButton>(QStringLiteral("Option2")), Qt::LeftButton);
    QVERIFY(!get<QGroupBox>(QStringLiteral("FrNtsc"))->isVisible());
    QVERIFY(get<QGroupBox>(QStringLiteral("FrPal"))->isVisible());
    QVERIFY(get(QStringLiteral("Text1_5"))->text().isEmpty());
    QCOMPARE(m_editor.system, QStringLiteral("PAL"));
}

void TestCyoFrmSetDir2::boxesAndTypedNamesOfBothSystemsAreWritten()
{
    openDialog();
    // Every ticked or typed destination in both frames gets a file: J, U2 and K7 (trimmed of
    // spaces) under NTSC, and CEE under PAL even though PAL is hidden. The dialog reports one ram
    // page line per file, then File was made.
    check(QStringLiteral("Check1_0")); // J
    check(QStringLiteral("Check1_1")); // U2
    get(QStringLiteral("Text1_2"))->setText(QStringLiteral(" K7 "));
    check(QStringLiteral("Check2_2")); // CEE, while the PAL frame is hidden
    ok();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_dialog->saved());
    QCOMPARE(m_h->messages.texts(), (QStringList{"ram page line = 00", "ram page line = 00",
                                                 "ram page line = 00", "ram page line = 00",
                                                 "File was made."}));
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Information);
    for (const char *relative : {"KQZ/NTSC/J/KQZ-J.cfg", "KQZ/NTSC/U2/KQZ-U2.cfg",
                                 "KQZ/NTSC/K7/KQZ-K7.cfg", "KQZ/PAL/CEE/KQZ-CEE.cfg"}) {
        const QString path = file(QLatin1String(relative));
        // A Usr folder is made beside each file.
        QVERIFY2(QFileInfo(QFileInfo(path).path() + QStringLiteral("/Usr")).isDir(), relative);
        // What the data screen reads: the pages and the sub page switch as designed.
        ModelSession session;
        QVERIFY2(session.load(path).ok(), relative);
        QCOMPARE(session.tabPageTexts(), (QStringList{"0", "17"}));
        // This is the sub-page switch written for a new model with page 17 checked.
        QCOMPARE(session.subPageSwitch(), (SubPageSwitch{0x00, 0x10, 0x01, 0x00}));
    }
}

void TestCyoFrmSetDir2::refusedDestinationsKeepTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << "" << "Specify the destination.";
    QTest::newRow("a path") << "../x"
                            << "\"../x\" cannot be used as a name. Use a single name without "
                               "\"/\", \"\\\", \":\" and not \".\" or \"..\".";
}

void TestCyoFrmSetDir2::refusedDestinationsKeepTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    openDialog();
    // Switching away and back before typing means the PAL frame is hidden when its field gets the
    // name.
    QTest::mouseClick(get<QRadioButton>(QStringLiteral("Option2")), Qt::LeftButton);
    QTest::mouseClick(get<QRadioButton>(QStringLiteral("Option1")), Qt::LeftButton);
    get(QStringLiteral("Text1_8"))->setText(typed); // PAL's, while NTSC is shown
    ok();
    QCOMPARE(m_h->messages.texts(), QStringList{message});
    QCOMPARE(m_h->lastMessage().title, QStringLiteral("Specification the destination"));
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Exclamation);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->saved());
    // Nothing is made for a refused name.
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("x"))));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("KQZ/PAL/KQZ-..cfg"))));
    // With a bad name, the refusal switches the dialog to PAL, the frame of the offending field.
    if (!typed.isEmpty())
        QVERIFY(get<QGroupBox>(QStringLiteral("FrPal"))->isVisible());
}

void TestCyoFrmSetDir2::destinationsAlreadyThereComeCheckedOrTyped()
{
    // KQZ/NTSC holds J and US.
    openDialog(false);
    QVERIFY(!get<QCheckBox>(QStringLiteral("Check1_0"))->isChecked());
    QVERIFY(get(QStringLiteral("Text1_1"))->text().isEmpty());

    // With fileOpened, J comes ticked and no other NTSC box is. US lands in the first text field,
    // and the next field stays empty.
    openDialog(true);
    QVERIFY(get<QCheckBox>(QStringLiteral("Check1_0"))->isChecked());
    for (int i = 1; i < 8; ++i)
        QVERIFY(!get<QCheckBox>(QStringLiteral("Check1_%1").arg(i))->isChecked());
    QCOMPARE(get(QStringLiteral("Text1_1"))->text(), QStringLiteral("US"));
    QVERIFY(get(QStringLiteral("Text1_2"))->text().isEmpty());
    // A folder made after opening is still found when PAL is chosen, so the PAL presets are read
    // at the switch.
    m_h->home.mkdir(QStringLiteral("Model/KQZ/PAL/AU2"));
    QTest::mouseClick(get<QRadioButton>(QStringLiteral("Option2")), Qt::LeftButton);
    QVERIFY(get<QCheckBox>(QStringLiteral("Check2_6"))->isChecked());
}

void TestCyoFrmSetDir2::aFailedFolderIsToldAndTheDialogStays()
{
    // A plain file sitting where CA2's folder should go makes that folder fail.
    m_h->home.write(QStringLiteral("Model/KQZ/NTSC/CA2"), "a file, not a folder");
    openDialog();
    check(QStringLiteral("Check1_2"));
    check(QStringLiteral("Check1_3"));
    ok();
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->saved());
    // Two messages: one ram page line, then the failure naming the blocked path with native
    // separators.
    QCOMPARE(m_h->messages.texts().size(), 2);
    QCOMPARE(m_h->messages.texts().at(0), QStringLiteral("ram page line = 00"));
    QCOMPARE(m_h->lastMessage().text,
             QStringLiteral("File was failed.\nCannot make the folder %1.")
                 .arg(QDir::toNativeSeparators(file(QStringLiteral("KQZ/NTSC/CA2")))));
    QCOMPARE(m_h->lastMessage().icon, MsgIcon::Critical);
    // The other ticked destination's file is still written despite the failure.
    QVERIFY(QFileInfo::exists(file(QStringLiteral("KQZ/NTSC/JE9/KQZ-JE9.cfg"))));
    // Command2 closes the dialog even after a failed save.
    QTest::mouseClick(get<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(TestCyoFrmSetDir2)
#include "tst_cyo_frmsetdir2.moc"
