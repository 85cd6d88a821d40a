// Every screen fits a 1024 x 768 display: its buttons lie on the screen, none squeezed, and
// they stay where they were when a text grows or a group appears. The offscreen display of
// this test is 1024 x 768 itself, so screens that place or size themselves by their display
// do so as on such a bench computer.

#include "core/adjust/stepparameters.h"
#include "core/app/messageservice.h"
#include "gui/adjust/auto_frmeditadj3_box.h"
#include "gui/datahandling/cyo_frmdload.h"
#include "gui/datahandling/cyo_frmdsave.h"
#include "gui/datahandling/cyo_frmmain.h"
#include "gui/editors/cyo_frmsetcfg.h"
#include "gui/editors/ecyo_frmdchkstart.h"

#include "support/screenharness.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

namespace {

const QSize BenchDisplay(1024, 768);
/// What a window manager takes of the display: a title bar and a panel.
const QSize Decorations(0, 60);

/// One screen of the table: how it is opened, and what makes it grow (a long text, a group
/// shown); nothing for a screen that has no such change.
struct ScreenCase {
    std::function<QWidget *(ScreenHarness &)> open;
    std::function<void(ScreenHarness &, QWidget *)> grow;
    /// Further controls that must be on the display, besides the buttons.
    QStringList alsoOnScreen;
};

/// A page data file name long enough to overflow any path line.
QString longFileName()
{
    return QStringLiteral("repair_") + QString(120, QLatin1Char('x'));
}

std::map<QString, ScreenCase> screenCases()
{
    std::map<QString, ScreenCase> cases;
    cases["data screen with its comparison"] = {
        [](ScreenHarness &h) -> QWidget * { return &h.openDataScreen(); },
        [](ScreenHarness &h, QWidget *w) {
            h.unit.setByte(0, 0x10, 0x77);
            h.messages.answer(0); // the camcorder
            w->findChild<QAction *>(QStringLiteral("MnuCompare"))->trigger();
        },
        {QStringLiteral("ListCompare")}};
    cases["EVR maker"] = {[](ScreenHarness &h) -> QWidget * {
                              return &h.make<ECyo_FrmDchkStart>();
                          },
                          {},
                          {QStringLiteral("SSTab1")}};
    cases["Calculation window"] = {
        [](ScreenHarness &h) -> QWidget * {
            return &h.make<Auto_FrmEditAdj3_Box>(
                QStringLiteral("Calcu"),
                StepParameterFields{QStringLiteral("10"), QStringLiteral("00"),
                                    QStringLiteral("D"), QStringLiteral("D=1")},
                nullptr);
        },
        [](ScreenHarness &h, QWidget *w) {
            Q_UNUSED(h);
            auto *text = ScreenHarness::control<QLineEdit>(w, QStringLiteral("CalcText"));
            text->setText(QString(70, QLatin1Char('M')) + QStringLiteral("=1+2"));
        },
        {QStringLiteral("CalcText")}};
    cases["load dialog"] = {[](ScreenHarness &h) -> QWidget * {
                                return &h.make<Cyo_FrmDload>(h.fileState);
                            },
                            [](ScreenHarness &h, QWidget *w) {
                                Q_UNUSED(h);
                                auto *files = ScreenHarness::control<QListWidget>(
                                    w, QStringLiteral("File"));
                                QTest::mouseClick(
                                    files->viewport(), Qt::LeftButton, {},
                                    files->visualItemRect(files->item(0)).center());
                            },
                            {QStringLiteral("File")}};
    cases["save dialog"] = {[](ScreenHarness &h) -> QWidget * {
                                return &h.make<Cyo_FrmDsave>(h.fileState);
                            },
                            {},
                            {QStringLiteral("File")}};
    cases["setting editor"] = {[](ScreenHarness &h) -> QWidget * {
                                   return &h.make<Cyo_FrmSetCfg>();
                               },
                               [](ScreenHarness &h, QWidget *w) {
                                   Q_UNUSED(h);
                                   QTest::mouseClick(ScreenHarness::control<QCheckBox>(
                                                         w, QStringLiteral("ChkPage_16")),
                                                     Qt::LeftButton);
                               },
                               {QStringLiteral("Frame4")}};
    return cases;
}

/// Where every visible button of window lies, in the window.
std::map<QString, QRect> buttonPlaces(QWidget *window)
{
    std::map<QString, QRect> places;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->isVisibleTo(window) && !b->objectName().isEmpty())
            places[b->objectName()] = QRect(b->mapTo(window, QPoint(0, 0)), b->size());
    }
    return places;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void theDisplayIsTheBenchOne();
    void buttonsStayOnTheDisplay_data();
    void buttonsStayOnTheDisplay();
};

void TestScreenFit::theDisplayIsTheBenchOne()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), BenchDisplay);
}

void TestScreenFit::buttonsStayOnTheDisplay_data()
{
    QTest::addColumn<QString>("screen");
    for (const auto &[name, c] : screenCases())
        QTest::newRow(qPrintable(name)) << name;
}

void TestScreenFit::buttonsStayOnTheDisplay()
{
    QFETCH(QString, screen);
    const ScreenCase c = screenCases().at(screen);
    ScreenHarness home;
    home.buildDataScreenHome();
    QFile file(QDir(home.usrFolder()).filePath(longFileName() + QStringLiteral(".dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QWidget *window = c.open(home);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // As a window manager does: a window larger than the room left is cut to it; what it
    // cannot shrink below stays larger and is caught below.
    const QRect room(QPoint(0, 0), BenchDisplay - Decorations);
    window->resize(window->size().boundedTo(room.size()));
    window->move(0, 0);
    QTest::qWait(50);

    const auto checkOnDisplay = [&](const char *when) {
        QVERIFY2(room.contains(window->geometry()),
                 qPrintable(QStringLiteral("%1: the window %2 x %3 is larger than the display")
                                .arg(when)
                                .arg(window->width())
                                .arg(window->height())));
        for (const auto &[name, place] : buttonPlaces(window)) {
            auto *button = window->findChild<QPushButton *>(name);
            QVERIFY2(window->rect().contains(place),
                     qPrintable(QStringLiteral("%1: %2 is off the window").arg(when, name)));
            // As narrow as its text allows, or as the screen fixed it.
            const int narrowest =
                std::min(button->minimumSizeHint().width(), button->maximumWidth());
            QVERIFY2(place.width() >= narrowest,
                     qPrintable(QStringLiteral("%1: %2 is squeezed").arg(when, name)));
        }
        for (const QString &name : c.alsoOnScreen) {
            auto *w = ScreenHarness::control<QWidget>(window, name);
            const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
            QVERIFY2(window->rect().contains(place),
                     qPrintable(QStringLiteral("%1: %2 is cut").arg(when, name)));
        }
    };
    checkOnDisplay("opened");
    if (QTest::currentTestFailed() || !c.grow)
        return;

    const std::map<QString, QRect> before = buttonPlaces(window);
    c.grow(home, window);
    QTest::qWait(50);
    checkOnDisplay("grown");
    for (const auto &[name, place] : before) {
        auto *button = window->findChild<QPushButton *>(name);
        const QRect now(button->mapTo(window, QPoint(0, 0)), button->size());
        QVERIFY2(now.topLeft() == place.topLeft(),
                 qPrintable(QStringLiteral("%1 moved from %2,%3 to %4,%5")
                                .arg(name)
                                .arg(place.x())
                                .arg(place.y())
                                .arg(now.x())
                                .arg(now.y())));
    }
}

int main(int argc, char **argv)
{
    // The offscreen display as large as the bench computer's.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("display.json"));
    QFile json(config);
    if (!json.open(QIODevice::WriteOnly))
        return 1;
    json.write(QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0, )"
                              R"("width": %1, "height": %2, "logicalDpi": 96, )"
                              R"("logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(BenchDisplay.width())
                   .arg(BenchDisplay.height())
                   .toUtf8());
    json.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
