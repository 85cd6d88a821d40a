// The step parameter box: each window opened on a step's fields, driven through its
// controls, and what OK stores judged by the run engine itself.

#include "gui/adjust/auto_frmeditadj3_box.h"

#include "core/adjust/adjustmentactions.h"
#include "core/adjust/sequencestep.h"
#include "core/unit/simulatedcamcorder.h"

#include "core/adjust/adjustmenttesthost.h"
#include "core/adjust/expressiontestsupport.h"
#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace tavrel;
using tavrel::test::ScreenHarness;

namespace {

StepParameterFields fields(const QString &addr, const QString &data, const QString &mask,
                           const QString &comment = QStringLiteral("step"))
{
    return {addr, data, mask, comment};
}

QString describe(const StepParameterFields &f)
{
    return QStringLiteral("Addr %1 Data %2 Mask %3 Comment %4")
        .arg(f.Addr, f.Data, f.Mask, f.Comment);
}

/// The run engine on a simulated camcorder: judges one attempt of a step.
class RunJudge {
public:
    // Members are built in declaration order, so the clock, camcorder, host and memories all exist
    // before m_actions takes references to them.
    RunJudge() : m_host(m_clock), m_actions(m_camcorder, m_host, m_memories)
    {
        // The simulated unit is opened once, here, before check or twoByte performs any step on
        // it.
        m_camcorder.Vorn_Open(0x378);
    }

    /// A Check of byte 3:10 holding value.
    bool check(const StepParameterFields &f, int value)
    {
        // The step is built with Page "3" and Addr "10" whatever f.Addr holds. Only Data and Mask
        // from f decide the verdict, so a stored memory Addr such as "M3" does not move the byte
        // being checked.
        m_camcorder.setByte(3, 0x10, value);
        return m_actions.perform(step(QStringLiteral("Check"), QStringLiteral("3"),
                                      QStringLiteral("10"), f)).ok;
    }

    /// A 2ByteChk of page 4, whose bytes 00 and 01 the unit reports first and second.
    bool twoByte(const StepParameterFields &f, int first, int second)
    {
        m_camcorder.setByte(4, 0x00, first);
        m_camcorder.setByte(4, 0x01, second);
        // Unlike check, f.Addr becomes the step's Addr, so a "--" stored for an upper-only range
        // reaches the engine exactly as the window stored it.
        return m_actions.perform(step(QStringLiteral("2ByteChk"), QStringLiteral("4"),
                                      f.Addr, f)).ok;
    }

private:
    static SequenceStep step(const QString &action, const QString &page, const QString &addr,
                             const StepParameterFields &f)
    {
        // Every judged attempt is step No 1, built fresh from the fields, so nothing carries over
        // from one attempt to the next.
        SequenceStep s;
        s.No = 1;
        s.Action = action;
        s.Page = page;
        s.Addr = addr;
        s.Data = f.Data;
        s.Mask = f.Mask;
        s.Comment = f.Comment;
        return s;
    }

    test::FakeClock m_clock;
    SimulatedCamcorder m_camcorder;
    test::AdjustmentTestHost m_host;
    // Value-initialised, so the calculation memories start from their zero state.
    CalcMemory m_memories{};
    AdjustmentActions m_actions;
};

} // namespace

/// One row of the conversion table: the window's action, the step's fields, what is entered
/// and what OK does.
struct BoxCase {
    // Selects the frame that opens and the branch of enter() that drives it.
    QString action;
    StepParameterFields before;
    QString high;          ///< High (2ByteChk, Check); for Calcu the expression
    QString low;
    QString ticks;         ///< 2ByteChk "UL", "U", "L"; Check "M3" or ""; Bit "7 0 H"
    // False means OK must leave the window open, and after must then equal before.
    bool accepted = true;
    StepParameterFields after;
    QString message;       ///< a piece of the message shown, or empty for none
};
// Both declarations let QTest::addColumn and QFETCH carry these types through the data tables.
Q_DECLARE_METATYPE(BoxCase)
Q_DECLARE_METATYPE(tavrel::ExpressionMessage)

class TestAutoFrmEditAdj3Box : public QObject, public test::ScreenControls {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensTheWindowOfTheAction_data();
    void opensTheWindowOfTheAction();
    void conversions_data();
    void conversions();
    void checkAndTwoByteRangesHoldForTheRun_data();
    void checkAndTwoByteRangesHoldForTheRun();
    void bitRoundTrip();
    void twoByteKeepsOneBoxTickedAndFitsTheWidth();
    void checkMemoryChoiceShowsAndShortensTheFrame();
    void bitLevelIsOneOfTwo();
    void calculationFormatCheckAndNoWayOutButOk();
    void formatCheckTellsExactlyOneAnswer_data();
    void formatCheckTellsExactlyOneAnswer();
    void livePreviewFollowsTheEntry();
    void editCentresOnTheEditorAndCancelChangesNothing();

private:
    // Each call replaces m_box, deleting the window opened before it. Opened with show() and not
    // exec(), so the test keeps control and drives the window while it is modal.
    Auto_FrmEditAdj3_Box &open(const QString &action, const StepParameterFields &f)
    {
        m_box = std::make_unique<Auto_FrmEditAdj3_Box>(m_home->ctx, action, f, nullptr);
        m_box->show();
        return *m_box;
    }
    // Select-all plus Delete empties the box so the text replaces the old value. Typing key by key
    // lets the box's length limit act, which is how "12345" ends as "12" or "1234" below.
    void type(const QString &box, const QString &text)
    {
        auto *edit = get<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Clicks only when the state differs, because a click toggles and an unconditional click would
    // undo a box that is already in the wanted state.
    void setTicked(const QString &name, bool ticked)
    {
        auto *b = get<QAbstractButton>(name);
        if (b->isChecked() != ticked)
            b->click();
    }
    void click(const QString &name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    /// Enters a row's values into the open window and presses OK.
    void enter(const BoxCase &c);

    std::unique_ptr<ScreenHarness> m_home;
    std::unique_ptr<Auto_FrmEditAdj3_Box> m_box;

protected:
    // The window opened last is the owner handed to ScreenControls. It is null before the first
    // open().
    const QObject *controlsOwner() const override { return m_box.get(); }
};

void TestAutoFrmEditAdj3Box::init()
{
    m_home = std::make_unique<ScreenHarness>();
    // The expected captions and messages below are written for Language 2.
    // livePreviewFollowsTheEntry switches to 1 for its Japanese label.
    m_home->ctx.selection.Language = 2;
}

void TestAutoFrmEditAdj3Box::cleanup()
{
    // The window is destroyed before the harness because it was built on m_home->ctx.
    m_box.reset();
    m_home.reset();
}

// The 2ByteChk branch ticks both boxes before unticking, because the last ticked box refuses to be
// unticked; from a window showing only Upper, unticking Upper directly would leave it ticked.
// Check maps ticks "M3" to OptMemory_3 through mid(1). The Bit branch splits "7 0 H" into 7, 0 and
// H, ticks bits 7 and 0 and chooses ChkHiLow_0; without H it chooses ChkHiLow_1. Each frame has
// its own OK button name.
void TestAutoFrmEditAdj3Box::enter(const BoxCase &c)
{
    if (c.action == QLatin1String("2ByteChk")) {
        // The ticks first: they set how long High and Low may be.
        setTicked(QStringLiteral("Chk2UpLow_0"), true);
        setTicked(QStringLiteral("Chk2UpLow_1"), true);
        setTicked(QStringLiteral("Chk2UpLow_0"), c.ticks.contains(u'U'));
        setTicked(QStringLiteral("Chk2UpLow_1"), c.ticks.contains(u'L'));
        type(QStringLiteral("TxtWidth_0"), c.high);
        type(QStringLiteral("TxtWidth_1"), c.low);
        click(QStringLiteral("CmdOK"));
    } else if (c.action == QLatin1String("Check")) {
        setTicked(QStringLiteral("ChkMemory"), !c.ticks.isEmpty());
        if (!c.ticks.isEmpty())
            setTicked(QStringLiteral("OptMemory_") + c.ticks.mid(1), true);
        type(QStringLiteral("TxtCheckWidth_0"), c.high);
        type(QStringLiteral("TxtCheckWidth_1"), c.low);
        click(QStringLiteral("CmdOK2"));
    } else if (c.action == QLatin1String("Calcu")) {
        type(QStringLiteral("CalcText"), c.high);
        click(QStringLiteral("CmbCalc_OK"));
    } else {
        const QStringList ticks = c.ticks.split(u' ', Qt::SkipEmptyParts);
        for (int bit = 0; bit < 8; ++bit)
            setTicked(QStringLiteral("ChkBit_%1").arg(bit), ticks.contains(QString::number(bit)));
        setTicked(ticks.contains(QStringLiteral("H")) ? QStringLiteral("ChkHiLow_0")
                                                      : QStringLiteral("ChkHiLow_1"),
                  true);
        click(QStringLiteral("Cmd3OK"));
    }
}

void TestAutoFrmEditAdj3Box::opensTheWindowOfTheAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    // Captions are compared exactly, including their spelling and trailing spaces.
    QTest::newRow("2ByteChk") << "2ByteChk" << "Frame1" << "2Byte Check Witdh  Window ";
    QTest::newRow("Check") << "Check" << "Frame2" << "Check Witdh  Window ";
    QTest::newRow("WriteBit") << "WriteBit" << "Frame3" << "Bit";
    QTest::newRow("CheckBit") << "CheckBit" << "Frame3" << "Bit";
    QTest::newRow("Calcu") << "Calcu" << "Frame4" << "Calculation  Window ";
}

void TestAutoFrmEditAdj3Box::opensTheWindowOfTheAction()
{
    QFETCH(QString, action);
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    Auto_FrmEditAdj3_Box &box = open(action, fields("10", "80", "05"));
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(box.isModal());
    // findChildren also finds hidden widgets. One match therefore means only the action's frame
    // exists under a FrameN name, not hidden copies of the other frames.
    const QList<QGroupBox *> frames = box.findChildren<QGroupBox *>(
        QRegularExpression(QStringLiteral("^Frame\\d$")));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first()->objectName(), frame);
    QCOMPARE(frames.first()->title(), caption);
}

void TestAutoFrmEditAdj3Box::conversions_data()
{
    QTest::addColumn<BoxCase>("c");
    const auto f = [](const char *a, const char *d, const char *m, const char *c = "step") {
        return fields(QString::fromUtf8(a), QString::fromUtf8(d), QString::fromUtf8(m),
                      QString::fromUtf8(c));
    };
    // The common starting fields for rows whose before state does not matter.
    const StepParameterFields plain = f("10", "00", "00");
    // The comment "M1=1" is the starting expression for the Calcu rows. A refused row must keep
    // it.
    const StepParameterFields calc = f("10", "00", "00", "M1=1");
    const auto row = [](const char *name, BoxCase c) { QTest::newRow(name) << c; };
    // Check
    row("check 7B..85", {"Check", plain, "85", "7B", "", true, f("10", "80", "05"), ""});
    // (0x10 + 0x15) / 2 = 0x12 when the half is dropped. Mask is 0x15 - 0x12 = 03, so the run
    // accepts 0F..15, one value more than entered.
    row("check 10..15, odd width", {"Check", plain, "15", "10", "", true, f("10", "12", "03"),
                                   ""});
    row("check on memory 3", {"Check", plain, "15", "10", "M3", true, f("M3", "12", "03"), ""});
    // Leaving memory unticked replaces a memory Addr such as "M4" with "00".
    row("check memory cleared", {"Check", f("M4", "12", "03"), "15", "10", "", true,
                                 f("00", "12", "03"), ""});
    row("check high below low", {"Check", plain, "10", "15", "", false, plain,
                                 "It is an input mistake."});
    // 2ByteChk
    row("16 bits 1200..1240", {"2ByteChk", plain, "1240", "1200", "UL", true,
                               f("20", "12", "0020"), ""});
    // The lower centre stays 0x20 and Mask becomes 0x41 - 0x20 = 0x21, so High is still accepted.
    row("16 bits odd width keeps High inside", {"2ByteChk", plain, "1241", "1200", "UL", true,
                                                f("21", "12", "0021"), ""});
    // 12F0 and 1310 differ in the upper byte, which one Data byte cannot hold, so OK refuses.
    row("16 bits across upper bytes", {"2ByteChk", plain, "1310", "12F0", "UL", false, plain,
                                       "different upper bytes"});
    row("16 bits high below low", {"2ByteChk", plain, "1200", "1240", "UL", false, plain,
                                   "It is an input mistake."});
    // Upper only: (0x3E + 0x42) / 2 = 0x40 goes to Data and "--" marks the unused Addr. Lower only
    // puts its centre in Addr and "--" in Data.
    row("upper 3E..42", {"2ByteChk", plain, "42", "3E", "U", true, f("--", "40", "02"), ""});
    row("lower 3E..43", {"2ByteChk", plain, "43", "3E", "L", true, f("40", "--", "03"), ""});
    row("one byte high below low", {"2ByteChk", plain, "3E", "42", "U", false, plain,
                                    "It is an input mistake."});
    // Bit
    row("bits 0 and 7 high", {"WriteBit", plain, "", "", "7 0 H", true, f("10", "01", "81"),
                              ""});
    row("bit 3 low", {"CheckBit", f("10", "01", "FF"), "", "", "3", true, f("10", "00", "08"),
                      ""});
    // Calculation
    row("expression without =", {"Calcu", calc, "5+1", "", "", true, f("10", "00", "00", "5+1"),
                                 "=がありません"});
    row("good expression", {"Calcu", calc, "M2=D*2", "", "", true, f("10", "00", "M2", "M2=D*2"),
                            "OK"});
    row("bad left side is stored", {"Calcu", calc, "A=1", "", "", true, f("10", "00", "A", "A=1"),
                                    "left side"});
    // MM123 has too many characters to fit in Mask, so OK refuses and keeps the old fields.
    row("left side too long for Mask", {"Calcu", calc, "MM123=3", "", "", false, calc,
                                        "The mistake is found in the left side."});
}

void TestAutoFrmEditAdj3Box::conversions()
{
    QFETCH(BoxCase, c);
    Auto_FrmEditAdj3_Box &box = open(c.action, c.before);
    enter(c);
    // An accepted window hides itself, and a refused one stays shown.
    QCOMPARE(box.result() == QDialog::Accepted, c.accepted);
    QCOMPARE(box.isVisible(), !c.accepted);
    QCOMPARE(describe(box.fields()), describe(c.after));
    // Rows without a message require that nothing was shown. The others require exactly one
    // message containing the expected piece.
    const QStringList shown = m_home->messages.texts();
    if (c.message.isEmpty()) {
        QCOMPARE(shown, QStringList());
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(c.message), qPrintable(shown.first()));
    }
}

void TestAutoFrmEditAdj3Box::checkAndTwoByteRangesHoldForTheRun_data()
{
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<int>("count");
    QTest::newRow("Check") << "Check" << 60;
    QTest::newRow("2ByteChk upper") << "U" << 30;
    QTest::newRow("2ByteChk lower") << "L" << 30;
    QTest::newRow("2ByteChk 16 bits") << "UL" << 6;
}

// After OK the run accepts every value from Low to High and at most one value more (an odd
// width cannot be split in two equal halves).
void TestAutoFrmEditAdj3Box::checkAndTwoByteRangesHoldForTheRun()
{
    QFETCH(QString, ticks);
    QFETCH(int, count);
    // A fixed seed keeps the ranges the same on every run, so a failure can be repeated.
    QRandomGenerator random(12);
    RunJudge judge;
    const bool sixteen = ticks == QLatin1String("UL");
    for (int i = 0; i < count; ++i) {
        int low = 0;
        int high = 0;
        if (sixteen) {
            // One upper byte is shared by both ends, because ranges across upper bytes are refused
            // (see conversions).
            const int upper = random.bounded(256) << 8;
            low = upper | random.bounded(256);
            // High's lower byte is drawn from Low's lower byte upward, so high >= low always
            // holds.
            high = upper | random.bounded(low & 0xFF, 256);
        } else {
            low = random.bounded(256);
            high = random.bounded(low, 256);
        }
        // The ends of the range matter most: a few rows pin them.
        if (i == 1) {
            low = 0;
            high = sixteen ? 0xFF : 0xFF;
        }
        // A zero-width range, Low equal to High.
        if (i == 2)
            low = high;
        const int digits = sixteen ? 4 : 2;
        BoxCase c;
        c.action = ticks == QLatin1String("Check") ? QStringLiteral("Check")
                                                     : QStringLiteral("2ByteChk");
        c.ticks = ticks == QLatin1String("Check") ? QString() : ticks;
        // For example, 0x3E gives "3E" and 5 gives "05" for one byte, or "0005" for 16 bits.
        c.high = QString::number(high, 16).toUpper().rightJustified(digits, u'0');
        c.low = QString::number(low, 16).toUpper().rightJustified(digits, u'0');
        // A fresh window for each drawn range, always started from the same fields.
        Auto_FrmEditAdj3_Box &box = open(c.action, fields("10", "00", "00"));
        enter(c);
        QVERIFY2(box.result() == QDialog::Accepted, qPrintable(c.low + ".." + c.high));
        const StepParameterFields f = box.fields();
        const int last = sixteen ? 0xFFFF : 0xFF;
        int more = 0;
        // Every value the byte, or the byte pair, can take is tried against what the window
        // stored.
        for (int v = 0; v <= last; ++v) {
            bool ok = false;
            if (c.action == QLatin1String("Check"))
                ok = judge.check(f, v);
            else if (sixteen)
                ok = judge.twoByte(f, v & 0xFF, v >> 8);
            else if (ticks == QLatin1String("U"))
                ok = judge.twoByte(f, v, -1); // the other byte missing: only this one counts
            else
                ok = judge.twoByte(f, -1, v);
            const bool inside = v >= low && v <= high;
            if (inside && !ok)
                QFAIL(qPrintable(QStringLiteral("%1..%2 stored as %3 refuses %4")
                                     .arg(c.low, c.high, describe(f))
                                     .arg(v, 0, 16)));
            // Values the run accepts outside Low..High are counted, not failed, because the
            // rounded centre allows one.
            more += !inside && ok;
        }
        QVERIFY2(more <= 1, qPrintable(QStringLiteral("%1..%2 stored as %3 takes %4 more")
                                           .arg(c.low, c.high, describe(f))
                                           .arg(more)));
    }
}

void TestAutoFrmEditAdj3Box::bitRoundTrip()
{
    QRandomGenerator random(3);
    StepParameterFields f = fields("10", "00", "00");
    for (int i = 0; i < 12; ++i) {
        // Row 0 ticks no bit and row 1 ticks all eight. The others are random, while high
        // alternates between rows.
        const int bits = i == 0 ? 0 : (i == 1 ? 0xFF : random.bounded(256));
        const bool high = i % 2;
        open(QStringLiteral("CheckBit"), f);
        for (int bit = 0; bit < 8; ++bit)
            setTicked(QStringLiteral("ChkBit_%1").arg(bit), bits & (1 << bit));
        setTicked(high ? QStringLiteral("ChkHiLow_0") : QStringLiteral("ChkHiLow_1"), true);
        click(QStringLiteral("Cmd3OK"));
        // f carries over, so the next CheckBit window opens on what was stored here and must
        // overwrite it fully.
        f = m_box->fields();
        // Opened again on what it stored, the window shows what was entered.
        open(QStringLiteral("WriteBit"), f);
        for (int bit = 0; bit < 8; ++bit)
            QCOMPARE(get<QCheckBox>(QStringLiteral("ChkBit_%1").arg(bit))->isChecked(),
                     bool(bits & (1 << bit)));
        QCOMPARE(get<QCheckBox>(QStringLiteral("ChkHiLow_0"))->isChecked(), high);
        QCOMPARE(get<QCheckBox>(QStringLiteral("ChkHiLow_1"))->isChecked(), !high);
    }
}

void TestAutoFrmEditAdj3Box::twoByteKeepsOneBoxTickedAndFitsTheWidth()
{
    // The three openings: "--" in Addr, in Data, neither.
    struct Opening {
        StepParameterFields f;
        const char *high;
        const char *low;
        bool upper;
        bool lower;
    } const openings[] = {
        {fields("--", "40", "02"), "42", "3E", true, false},
        {fields("30", "--", "03"), "33", "2D", false, true},
        {fields("20", "12", "0020"), "1240", "1200", true, true},
    };
    for (const Opening &o : openings) {
        open(QStringLiteral("2ByteChk"), o.f);
        QCOMPARE(get<QLineEdit>(QStringLiteral("TxtWidth_0"))->text(), QString(o.high));
        QCOMPARE(get<QLineEdit>(QStringLiteral("TxtWidth_1"))->text(), QString(o.low));
        QCOMPARE(get<QCheckBox>(QStringLiteral("Chk2UpLow_0"))->isChecked(), o.upper);
        QCOMPARE(get<QCheckBox>(QStringLiteral("Chk2UpLow_1"))->isChecked(), o.lower);
    }

    // These controls belong to the last window opened, the one with both bytes and 1240..1200.
    auto *upper = get<QCheckBox>(QStringLiteral("Chk2UpLow_0"));
    auto *lower = get<QCheckBox>(QStringLiteral("Chk2UpLow_1"));
    auto *high = get<QLineEdit>(QStringLiteral("TxtWidth_0"));
    lower->click();
    QVERIFY(upper->isChecked() && !lower->isChecked());
    upper->click(); // the last ticked box ticks itself again
    QVERIFY(upper->isChecked());
    // A text longer than one byte stays, and OK names the mistake instead of cutting it.
    QCOMPARE(high->text(), QStringLiteral("1240"));
    click(QStringLiteral("CmdOK"));
    QVERIFY(m_box->isVisible());
    QCOMPARE(m_home->messages.texts(), QStringList{QStringLiteral("The mistake is found in the "
                                                                  "input. ")});
    // With only Upper ticked, the box now takes two digits.
    type(QStringLiteral("TxtWidth_0"), QStringLiteral("12345"));
    QCOMPARE(high->text(), QStringLiteral("12"));
    // Lower is ticked again, so four digits fit.
    lower->click();
    type(QStringLiteral("TxtWidth_0"), QStringLiteral("12345"));
    QCOMPARE(high->text(), QStringLiteral("1234"));
}

void TestAutoFrmEditAdj3Box::checkMemoryChoiceShowsAndShortensTheFrame()
{
    Auto_FrmEditAdj3_Box &box = open(QStringLiteral("Check"), fields("10", "80", "05"));
    auto *memory = get<QCheckBox>(QStringLiteral("ChkMemory"));
    auto *choice = get<QGroupBox>(QStringLiteral("FraMemory"));
    QVERIFY(!memory->isChecked());
    QVERIFY(!choice->isVisible());
    QCOMPARE(get<QLineEdit>(QStringLiteral("TxtCheckWidth_0"))->text(), QStringLiteral("85"));
    QCOMPARE(get<QLineEdit>(QStringLiteral("TxtCheckWidth_1"))->text(), QStringLiteral("7B"));
    // Pending layout events are processed first, so the heights compared are the settled ones.
    QApplication::processEvents();
    const int shortHeight = box.height();
    memory->click();
    QApplication::processEvents();
    QVERIFY(choice->isVisible());
    // Ticking memory picks memory 1 when none was chosen.
    QVERIFY(get<QRadioButton>(QStringLiteral("OptMemory_1"))->isChecked());
    QVERIFY(box.height() > shortHeight);
    memory->click();
    QApplication::processEvents();
    QVERIFY(!choice->isVisible());
    QCOMPARE(box.height(), shortHeight);

    // A lowercase "m7" is still read as memory 7. 0xFB + 5 = 0x100 is shown as FF, and 0xFB - 5 =
    // F6.
    open(QStringLiteral("Check"), fields("m7", "FB", "05"));
    QVERIFY(get<QCheckBox>(QStringLiteral("ChkMemory"))->isChecked());
    QVERIFY(get<QRadioButton>(QStringLiteral("OptMemory_7"))->isChecked());
    QCOMPARE(get<QLineEdit>(QStringLiteral("TxtCheckWidth_0"))->text(), QStringLiteral("FF"));
    QCOMPARE(get<QLineEdit>(QStringLiteral("TxtCheckWidth_1"))->text(), QStringLiteral("F6"));
    // 0x00 - 5 would fall below zero, and the box shows 00.
    open(QStringLiteral("Check"), fields("10", "00", "05"));
    QCOMPARE(get<QLineEdit>(QStringLiteral("TxtCheckWidth_1"))->text(), QStringLiteral("00"));
}

void TestAutoFrmEditAdj3Box::bitLevelIsOneOfTwo()
{
    // Data 00 opens with the low level ticked. Mask 81 ticks bits 7 and 0 only.
    open(QStringLiteral("WriteBit"), fields("10", "00", "81"));
    auto *high = get<QCheckBox>(QStringLiteral("ChkHiLow_0"));
    auto *low = get<QCheckBox>(QStringLiteral("ChkHiLow_1"));
    QVERIFY(low->isChecked() && !high->isChecked());
    QVERIFY(get<QCheckBox>(QStringLiteral("ChkBit_7"))->isChecked());
    QVERIFY(get<QCheckBox>(QStringLiteral("ChkBit_0"))->isChecked());
    QVERIFY(!get<QCheckBox>(QStringLiteral("ChkBit_1"))->isChecked());
    high->click();
    QVERIFY(high->isChecked() && !low->isChecked());
    // Clicking the ticked level again leaves it ticked, so one level is always chosen.
    high->click();
    QVERIFY(high->isChecked() && !low->isChecked());
    low->click();
    QVERIFY(low->isChecked() && !high->isChecked());
}

void TestAutoFrmEditAdj3Box::calculationFormatCheckAndNoWayOutButOk()
{
    Auto_FrmEditAdj3_Box &box = open(QStringLiteral("Calcu"), fields("10", "00", "M1", "M1=2"));
    QCOMPARE(get<QLineEdit>(QStringLiteral("CalcText"))->text(), QStringLiteral("M1=2"));
    // The window must offer no Cancel, and Escape below must not close it, so OK is the only way
    // out.
    QCOMPARE(get<QLineEdit>(QStringLiteral("CalcText"))->maxLength(), 75);
    QVERIFY(box.findChildren<QPushButton *>().size() == 2); // Format Check and OK, no Cancel
    type(QStringLiteral("CalcText"), QStringLiteral("M1=X"));
    click(QStringLiteral("CmdFtChk"));
    QCOMPARE(m_home->messages.calls().size(), 1);
    QCOMPARE(m_home->messages.calls().first().title, QStringLiteral("Input Error"));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(box.isVisible());
}

void TestAutoFrmEditAdj3Box::formatCheckTellsExactlyOneAnswer_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<ExpressionMessage>("message");
    // Each row pairs an expression with the one message, title and icon the format check must
    // show.
    const auto row = [](const char *name, const char *expression, const ExpressionMessage &m) {
        QTest::newRow(name) << QString::fromUtf8(expression) << m;
    };
    row("right shape", "M3=D*2", {QStringLiteral("OK"), QStringLiteral("Tavrel"), MsgIcon::None});
    row("left side", "A=1", test::leftSideMessage);
    row("no =", "5+1", test::noEqualsMessage);
    // A doubled = gets the same message as a missing one.
    row("two =", "D==1", test::noEqualsMessage);
    row("bad character", "D=X", test::badCharacterMessage);
}

void TestAutoFrmEditAdj3Box::formatCheckTellsExactlyOneAnswer()
{
    QFETCH(QString, expression);
    QFETCH(ExpressionMessage, message);
    Auto_FrmEditAdj3_Box &box = open(QStringLiteral("Calcu"), fields("10", "00", "M1", "M1=2"));
    type(QStringLiteral("CalcText"), expression);
    click(QStringLiteral("CmdFtChk"));
    // Exactly one message call per check, of plain message kind with only an OK button.
    QCOMPARE(m_home->messages.calls().size(), 1);
    const test::MessageCall &told = m_home->messages.calls().first();
    QCOMPARE(told.kind, test::MessageCall::Kind::Message);
    QCOMPARE(told.text, message.text);
    QCOMPARE(told.title, message.title);
    QCOMPARE(told.icon, message.icon);
    QCOMPARE(told.buttons, MsgButtons::Ok);
    // The check only tells: the box stays open with the expression as typed.
    QVERIFY(box.isVisible());
    QCOMPARE(get<QLineEdit>(QStringLiteral("CalcText"))->text(), expression);
}

void TestAutoFrmEditAdj3Box::livePreviewFollowsTheEntry()
{
    open(QStringLiteral("Check"), fields("10", "80", "05"));
    auto *stores = get<QLabel>(QStringLiteral("LblStores"));
    auto *accepts = get<QLabel>(QStringLiteral("LblAccepts"));
    QCOMPARE(stores->text(), QStringLiteral("Stores: Addr 10  Data 80  Mask 05"));
    QCOMPARE(accepts->text(), QStringLiteral("The run accepts: 7B..85"));
    type(QStringLiteral("TxtCheckWidth_0"), QStringLiteral("86"));
    QCOMPARE(stores->text(), QStringLiteral("Stores: Addr 10  Data 80  Mask 06"));
    // (0x7B + 0x86) / 2 = 0x80 when the half is dropped, so Data stays 80 and Mask becomes 06. The
    // run then accepts 7A..86, one more than entered.
    QCOMPARE(accepts->text(), QStringLiteral("The run accepts: 7A..86"));
    // High "07" lies below Low 7B, so the preview names the input mistake and hides the accepted
    // range.
    type(QStringLiteral("TxtCheckWidth_0"), QStringLiteral("7"));
    QCOMPARE(stores->text(), QStringLiteral("OK stores nothing: It is an input mistake."));
    QVERIFY(accepts->isHidden());

    // The preview language follows the context's selection when the window is built.
    m_home->ctx.selection.Language = 1;
    open(QStringLiteral("2ByteChk"), fields("20", "12", "0020"));
    QCOMPARE(get<QLabel>(QStringLiteral("LblAccepts"))->text(),
             QStringLiteral("実行で合格する値: 1200..1240"));
}

void TestAutoFrmEditAdj3Box::editCentresOnTheEditorAndCancelChangesNothing()
{
    QWidget editor;
    editor.setGeometry(100, 80, 900, 600);
    editor.show();
    const StepParameterFields before = fields("10", "80", "05");
    QPoint centre;
    // Registered before run(), because run() blocks until the window closes. The callback is what
    // drives the window while it is shown.
    ScreenHarness::whenDialogShown<Auto_FrmEditAdj3_Box>([&](Auto_FrmEditAdj3_Box *box) {
        centre = box->frameGeometry().center();
        QTest::keyClicks(ScreenHarness::control<QLineEdit>(box, QStringLiteral("TxtCheckWidth_0")),
                         QStringLiteral("9"));
        QTest::mouseClick(ScreenHarness::control<QPushButton>(box, QStringLiteral("CmdCancel1")),
                          Qt::LeftButton);
    });
    // Cancel gives nullopt even though a digit was typed into High.
    QCOMPARE(Auto_FrmEditAdj3_Box::run(m_home->ctx, QStringLiteral("Check"), before, &editor),
             std::nullopt);
    // A tolerance of 2 pixels (Manhattan length) between the window centre and the editor centre.
    QVERIFY((centre - editor.frameGeometry().center()).manhattanLength() <= 2);

    ScreenHarness::whenDialogShown<Auto_FrmEditAdj3_Box>([](Auto_FrmEditAdj3_Box *box) {
        QTest::mouseClick(ScreenHarness::control<QPushButton>(box, QStringLiteral("CmdOK2")),
                          Qt::LeftButton);
    });
    const auto stored =
        Auto_FrmEditAdj3_Box::run(m_home->ctx, QStringLiteral("Check"), before, &editor);
    QVERIFY(stored.has_value());
    // OK without changes must give back exactly the fields it was opened on.
    QCOMPARE(describe(*stored), describe(before));
}

QTEST_MAIN(TestAutoFrmEditAdj3Box)
#include "tst_auto_frmeditadj3_box.moc"
