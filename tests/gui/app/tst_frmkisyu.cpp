/*
 * Tests the model selection screen, FrmKisyu, opened from the main menu's Label2_0 link. init
 * builds a home with VC-A100 (NTSC: U2, J; PAL: E, AEP), VC-B200 (NTSC: U2) and two shared
 * folders, AutoAdj and Keychk. The tests cover how the boxes are filled from Tavrel.ini, how
 * destinations follow the model and the system, the interface version message under Command2,
 * storing the choice under Command1, closing without storing, refusing a typed path, and the
 * program ending when the Model folder is gone. Each test gets a fresh harness and menu; cleanup
 * drops the menu before the context it was built on.
 */
#include "gui/app/frmkisyu.h"

#include "core/app/plainfilename.h"
#include "gui/app/frmmenu.h"
#include "gui/app/linklabel.h"
#include "support/screenharness.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tavrel;

namespace {

const QString kA = QStringLiteral("VC-A100");
const QString kB = QStringLiteral("VC-B200");

// Collects the combo box texts in order, so a whole list can be compared in one QCOMPARE.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestFrmKisyu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillsTheBoxesFromTavrelIni_data();
    void fillsTheBoxesFromTavrelIni();
    void storedModelThatNoLongerExists();
    void destinationsFollowModelAndSystem();
    void interfaceVersionCheck_data();
    void interfaceVersionCheck();
    void toMenuOnAFirstRunStoresTheChoice();
    void toMenuStaysWhenTheUnitDoesNotOpen();
    void closingDoesNotStore();
    void typedPathIsRefused();
    void noModelFolderEndsTheProgram();

private:
    /// The main menu loaded, then model selection opened from it and its timer run.
    FrmKisyu *open()
    {
        // A new menu per call. If load() fails, null is returned and the caller's QVERIFY fails.
        m_menu = std::make_unique<FrmMenu>(f->ctx, f->hooks);
        if (!m_menu->load())
            return nullptr;
        m_menu->show();
        QTest::mouseClick(m_menu->findChild<LinkLabel *>(QStringLiteral("Label2_0")),
                          Qt::LeftButton);
        // Clicking the link opens the screen, and modelSelection() hands it back.
        FrmKisyu *screen = m_menu->modelSelection();
        if (screen) {
            auto *timer = screen->findChild<QTimer *>(QStringLiteral("Timer1"));
            // Timer1 on the screen performs the first fill. Waiting until it stops (qWaitFor gives
            // up after its default five seconds) means the boxes are filled before the test checks
            // them.
            if (!QTest::qWaitFor([timer] { return !timer->isActive(); }))
                return nullptr;
        }
        return screen;
    }
    template <typename T> T *child(QWidget *w, const QString &name)
    {
        return w->findChild<T *>(name);
    }

    // Held by pointer so that init can build a new harness for each test function.
    std::unique_ptr<test::ScreenHarness> f;
    std::unique_ptr<FrmMenu> m_menu;
};

void TestFrmKisyu::init()
{
    f = std::make_unique<test::ScreenHarness>();
    for (const QString &d : {QStringLiteral("U2"), QStringLiteral("J")})
        f->addDestination(kA, QStringLiteral("NTSC"), d);
    for (const QString &d : {QStringLiteral("E"), QStringLiteral("AEP")})
        f->addDestination(kA, QStringLiteral("PAL"), d);
    f->addDestination(kB, QStringLiteral("NTSC"), QStringLiteral("U2"));
    // These shared folders sit beside the models, yet the model box is expected to list only
    // VC-A100 and VC-B200.
    f->home.mkdir(QStringLiteral("Model/AutoAdj"));
    f->home.mkdir(QStringLiteral("Model/Keychk"));
}

void TestFrmKisyu::cleanup()
{
    m_menu.reset();
    f.reset();
}

void TestFrmKisyu::fillsTheBoxesFromTavrelIni_data()
{
    // Empty strings leave that key out of Tavrel.ini; four empty strings mean no file at all.
    QTest::addColumn<QStringList>("stored"); // model, system, destination, port
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("pal");
    QTest::addColumn<QStringList>("destinations");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("port");
    QTest::newRow("PAL stored") << QStringList{kA, "PAL", "E", "3BC"} << kA << true
                                << QStringList{"AEP", "E"} << "E" << "3BC";
    QTest::newRow("NTSC stored") << QStringList{kA, "NTSC", "U2", "278"} << kA << false
                                 << QStringList{"J", "U2"} << "U2" << "278";
    // Without stored values, the first model, NTSC, the first destination J (before U2) and port
    // 378 are chosen.
    QTest::newRow("first run") << QStringList{"", "", "", ""} << kA << false
                               << QStringList{"J", "U2"} << "J" << "378";
}

void TestFrmKisyu::fillsTheBoxesFromTavrelIni()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, model);
    QFETCH(bool, pal);
    QFETCH(QStringList, destinations);
    QFETCH(QString, destination);
    QFETCH(QString, port);
    f->storeSelection(stored[0], stored[1], stored[2], stored[3]);

    FrmKisyu *screen = open();
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), QStringLiteral("Model selection"));
    QCOMPARE(items(child<QComboBox>(screen, QStringLiteral("CmbModelName"))),
             (QStringList{kA, kB}));
    QCOMPARE(child<QComboBox>(screen, QStringLiteral("CmbModelName"))->currentText(), model);
    QCOMPARE(child<QRadioButton>(screen, QStringLiteral("Option1_1"))->isChecked(), pal);
    QCOMPARE(child<QRadioButton>(screen, QStringLiteral("Option1_0"))->isChecked(), !pal);
    auto *destinationBox = child<QComboBox>(screen, QStringLiteral("CmbTypeName"));
    QCOMPARE(items(destinationBox), destinations);
    QCOMPARE(destinationBox->currentText(), destination);
    QCOMPARE(child<QComboBox>(screen, QStringLiteral("Combo1"))->currentText(), port);
    QVERIFY(!child<QWidget>(screen, QStringLiteral("Frame2"))->isVisibleTo(screen));
    QVERIFY(f->messages.empty());

    // Worked for the PAL row: SettingFilePath is home/Model/VC-A100/PAL/E/VC-A100-E.cfg.
    const QString system = pal ? QStringLiteral("PAL") : QStringLiteral("NTSC");
    QCOMPARE(f->ctx.selection.SystemName, system);
    QCOMPARE(f->ctx.selection.DestinationFolder,
             f->home.file(QStringLiteral("Model/%1/%2/%3").arg(model, system, destination)));
    QCOMPARE(f->ctx.selection.SettingFilePath,
             f->ctx.selection.DestinationFolder
                 + QStringLiteral("/%1-%2.cfg").arg(model, destination));
}

void TestFrmKisyu::storedModelThatNoLongerExists()
{
    f->storeSelection(QStringLiteral("VC-Z999"), QStringLiteral("NTSC"), QStringLiteral("U2"),
                      QStringLiteral("378"));
    FrmKisyu *screen = open();
    QVERIFY(screen);
    // An unknown stored model stays as the box text, but no destinations are listed and one "not
    // supported" message is shown.
    QCOMPARE(child<QComboBox>(screen, QStringLiteral("CmbModelName"))->currentText(),
             QStringLiteral("VC-Z999"));
    QCOMPARE(child<QComboBox>(screen, QStringLiteral("CmbTypeName"))->count(), 0);
    QCOMPARE(f->messages.texts(),
             QStringList{QStringLiteral("This Model is Not Supported, or does not Exist.")});
}

void TestFrmKisyu::destinationsFollowModelAndSystem()
{
    FrmKisyu *screen = open();
    QVERIFY(screen);
    auto *models = child<QComboBox>(screen, QStringLiteral("CmbModelName"));
    auto *destinations = child<QComboBox>(screen, QStringLiteral("CmbTypeName"));

    // Choosing PAL lists AEP and E and selects AEP straight away.
    child<QRadioButton>(screen, QStringLiteral("Option1_1"))->click();
    QCOMPARE(items(destinations), (QStringList{"AEP", "E"}));
    QCOMPARE(f->ctx.selection.Destination, QStringLiteral("AEP"));
    QVERIFY(f->messages.empty());

    // The second model has no PAL folder.
    models->setCurrentIndex(1);
    // VC-B200 has no PAL folder. The box empties, one message appears, and the selection takes the
    // new model with an empty destination.
    QCOMPARE(destinations->count(), 0);
    QCOMPARE(f->messages.texts(),
             QStringList{QStringLiteral("This Model is Not Supported, or does not Exist.")});
    QCOMPARE(f->ctx.selection.ModelName, kB);
    QCOMPARE(f->ctx.selection.Destination, QString());

    // Back on NTSC, U2 is listed and no second message appears.
    child<QRadioButton>(screen, QStringLiteral("Option1_0"))->click();
    QCOMPARE(items(destinations), QStringList{"U2"});
    QCOMPARE(f->messages.calls().size(), 1);
}

void TestFrmKisyu::interfaceVersionCheck_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("camcorderOn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    // The message shows the firmware word as two bytes, so 0x0202 reads 2.02 and 0x0105 reads
    // 1.05.
    QTest::newRow("0x0202 latest")
        << 0x0202 << true << "interface unit Version.2.02.  This is the latest version. "
        << int(MsgIcon::Information);
    QTest::newRow("0x0105 to exchange")
        << 0x0105 << true << "interface unit Version.1.05. The latest and exchange. "
        << int(MsgIcon::Exclamation);
    // The link check's message, then what failed as far as the program knows.
    QTest::newRow("link fails: no version")
        << 0x0202 << false
        << "Communication error:There is no power supply of the camera or the communication "
           "cable is not connected.The communication address is not correct.\n\n"
           "The camcorder did not answer: "
        << int(MsgIcon::Critical);
}

void TestFrmKisyu::interfaceVersionCheck()
{
    QFETCH(int, firmware);
    QFETCH(bool, camcorderOn);
    QFETCH(QString, text);
    QFETCH(int, icon);
    f->storeSelection(kA, QStringLiteral("NTSC"), QStringLiteral("U2"), QStringLiteral("378"));
    f->unit.setFirmwareVersion(VornResult(firmware));
    // With the camcorder off, the link check fails before the version is read.
    f->faults.setCamcorderOn(camcorderOn);
    FrmKisyu *screen = open();
    QVERIFY(screen);

    QTest::mouseClick(child<QPushButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(f->messages.texts().size(), 1);
    if (camcorderOn)
        QCOMPARE(f->messages.texts().first(), text);
    else
        QVERIFY2(f->messages.texts().first().startsWith(text), qPrintable(f->lastMessage().text));
    QCOMPARE(f->lastMessage().icon, MsgIcon(icon));
    QCOMPARE(f->lastMessage().title, QStringLiteral("Tavrel"));
    // Command2 shows one message titled Tavrel and leaves the screen open.
    QVERIFY(screen->isVisible());
}

void TestFrmKisyu::toMenuOnAFirstRunStoresTheChoice()
{
    // No Tavrel.ini yet, so the screen takes its first-run choices.
    QVERIFY(!QFile::exists(f->home.file(QStringLiteral("Tavrel.ini"))));
    FrmKisyu *screen = open();
    QVERIFY(screen);
    QCOMPARE(f->ctx.selection.PortAddress, QString());

    // Command1 confirms the choice. The screen hides, the menu returns, ModelConfirmed becomes 2
    // and the unit opens on 0x378, the port text "378" read as hex.
    QTest::mouseClick(child<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(f->messages.empty());
    QVERIFY(!screen->isVisible());
    QVERIFY(m_menu->isVisible());
    QCOMPARE(f->ctx.ModelConfirmed, 2);
    QVERIFY(f->unit.isOpen());
    QCOMPARE(f->unit.port(), 0x378);

    const QByteArray ini = f->home.read(QStringLiteral("Tavrel.ini"));
    const QList<QByteArray> order{"[ModelName]\r\nModel=VC-A100", "[PortAddress]\r\nPort=378",
                                  "[NT/PAL]\r\nNP=NTSC", "[Destination]\r\nDest=J"};
    // Each section must be found after the one before it. A missing one yields -1, which is not
    // greater than the starting -1, so the check fails.
    qsizetype at = -1;
    for (const QByteArray &entry : order) {
        const qsizetype next = ini.indexOf(entry);
        QVERIFY2(next > at, entry.constData());
        at = next;
    }
    // The menu reads the stored choice back, the new port included.
    QCOMPARE(m_menu->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
             QStringLiteral("*** VC-A100/J/NTSC ***"));
    QCOMPARE(f->ctx.selection.PortAddress, QStringLiteral("378"));
    // Confirming the model does not touch Language.dat.
    QCOMPARE(f->home.read(QStringLiteral("Language.dat")), "Font=2\r\nVersion=3.1\r\n");
}

void TestFrmKisyu::toMenuStaysWhenTheUnitDoesNotOpen()
{
    // With the unit absent, Command1 fails. One message appears, the screen stays, the menu stays
    // hidden, no Tavrel.ini is written and ModelConfirmed stays 0.
    f->faults.setUnitAbsent(true);
    FrmKisyu *screen = open();
    QVERIFY(screen);
    QTest::mouseClick(child<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(f->messages.texts(),
             QStringList{QStringLiteral("When beginning to communicate, AC of PIC does not "
                                        "become LOW.Unit is not connected.")});
    QVERIFY(screen->isVisible());
    QVERIFY(!m_menu->isVisible());
    QVERIFY(!QFile::exists(f->home.file(QStringLiteral("Tavrel.ini"))));
    QCOMPARE(f->ctx.ModelConfirmed, 0);
}

void TestFrmKisyu::closingDoesNotStore()
{
    f->storeSelection(kA, QStringLiteral("NTSC"), QStringLiteral("U2"), QStringLiteral("378"));
    // The file's bytes before opening the screen, so the test can prove that closing wrote
    // nothing.
    const QByteArray before = f->home.read(QStringLiteral("Tavrel.ini"));
    FrmKisyu *screen = open();
    QVERIFY(screen);

    child<QComboBox>(screen, QStringLiteral("CmbModelName"))->setCurrentIndex(1);
    // Browsing updates the live selection at once, before anything is confirmed.
    QCOMPARE(f->ctx.selection.ModelName, kB);
    QVERIFY(screen->close());

    QCOMPARE(f->home.read(QStringLiteral("Tavrel.ini")), before);
    QVERIFY(!screen->isVisible());
    QVERIFY(m_menu->isVisible());
    QCOMPARE(m_menu->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
             QStringLiteral("*** VC-A100/U2/NTSC ***"));
    // The paths follow the stored model again, not the one browsed to.
    QCOMPARE(f->ctx.selection.SettingFilePath,
             f->home.file(QStringLiteral("Model/VC-A100/NTSC/U2/VC-A100-U2.cfg")));
    QCOMPARE(f->ctx.ModelConfirmed, 0);
    QVERIFY(f->messages.empty());
}

void TestFrmKisyu::typedPathIsRefused()
{
    f->storeSelection(kA, QStringLiteral("NTSC"), QStringLiteral("U2"), QStringLiteral("378"));
    const QByteArray before = f->home.read(QStringLiteral("Tavrel.ini"));
    FrmKisyu *screen = open();
    QVERIFY(screen);
    const QString typed = QStringLiteral("../") + kA;
    child<QComboBox>(screen, QStringLiteral("CmbModelName"))->setEditText(typed);

    QTest::mouseClick(child<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
    // A relative path typed as a model name is rejected with plainFileNameError's text, and the
    // screen stays open with Tavrel.ini untouched.
    QCOMPARE(f->messages.texts(), QStringList{plainFileNameError(typed)});
    QVERIFY(screen->isVisible());
    QCOMPARE(f->home.read(QStringLiteral("Tavrel.ini")), before);

    // A typed path never lists folders outside the model folder.
    screen->refreshDestinations(true);
    // After a refresh with the typed text, the destination box stays empty.
    QCOMPARE(child<QComboBox>(screen, QStringLiteral("CmbTypeName"))->count(), 0);
}

void TestFrmKisyu::noModelFolderEndsTheProgram()
{
    // The menu loads while the Model folder exists, and the folder is deleted only afterwards, so
    // the missing folder is found when the link is clicked.
    m_menu = std::make_unique<FrmMenu>(f->ctx, f->hooks);
    QVERIFY(m_menu->load());
    m_menu->show();
    QSignalSpy ended(m_menu.get(), &FrmMenu::programEnded);
    QDir(f->home.file(QStringLiteral("Model"))).removeRecursively();

    QTest::mouseClick(m_menu->findChild<LinkLabel *>(QStringLiteral("Label2_0")),
                      Qt::LeftButton);
    QCOMPARE(f->messages.texts(),
             QStringList{QStringLiteral("There is no Model data.  \nPlease put the Model data, "
                                        "and start up Tavrel again. ")});
    QCOMPARE(f->lastMessage().icon, MsgIcon::Critical);
    // One error message and exactly one programEnded signal mark the end of the program.
    QCOMPARE(ended.count(), 1);
}

QTEST_MAIN(TestFrmKisyu)
#include "tst_frmkisyu.moc"
