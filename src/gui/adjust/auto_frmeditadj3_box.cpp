/*
 * Edits a step's parameter fields in one of four windows, picked from the action. The constructor
 * builds the chosen window and then two preview labels; each edit calls updatePreview, which
 * passes the current entries to the core's preview function for that window. OK dispatches by
 * window to an ok function that calls the core's apply function. An accepted outcome replaces
 * m_fields and accepts the dialog; a refused one shows its message and leaves the box open. run()
 * returns the stored fields only after Accepted.
 */
#include "gui/adjust/auto_frmeditadj3_box.h"

#include "core/adjust/expressionchecks.h"
#include "core/adjust/stepparameters.h"
#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "gui/adjust/expressionmessagebox.h"
#include "gui/widgets/functionscreen.h"
#include "gui/widgets/hexentrybox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrel {

namespace {

/// Most characters of an expression: the size of Comment.
constexpr int ExpressionLength = 75;

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// Not auto-default, so a focused button does not take over Enter from the button set as default.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(88);
    return b;
}

} // namespace

Auto_FrmEditAdj3_Box::Auto_FrmEditAdj3_Box(AppContext &ctx, const QString &action,
                                           const StepParameterFields &fields, QWidget *editor)
    : QDialog(editor, Qt::Dialog | Qt::FramelessWindowHint), m_ctx(ctx), m_action(action),
      m_fields(fields), m_editor(editor)
{
    setObjectName(QStringLiteral("Auto_FrmEditAdj3_Box"));
    setModal(true);
    setAutoFillBackground(true);
    // A frameless dialog has no frame colour of its own, so the Adjustment group colour is painted
    // as its background, which setAutoFillBackground makes visible.
    QPalette look = palette();
    look.setColor(QPalette::Window, FunctionScreen::groupColor(ScreenGroup::Adjustment));
    setPalette(look);

    // Any action other than 2ByteChk, WriteBit, CheckBit or Calcu opens the Check window.
    if (action == QLatin1String("2ByteChk"))
        m_window = Window::TwoByte;
    else if (action == QLatin1String("WriteBit") || action == QLatin1String("CheckBit"))
        m_window = Window::Bit;
    else if (action == QLatin1String("Calcu"))
        m_window = Window::Calculation;
    else
        m_window = Window::Check;

    // The window is built before the preview labels exist, so the textChanged signals raised while
    // building reach an updatePreview that returns at once.
    switch (m_window) {
    case Window::TwoByte: m_frame = buildTwoByte(); break;
    case Window::Check: m_frame = buildCheck(); break;
    case Window::Bit: m_frame = buildBit(); break;
    case Window::Calculation: m_frame = buildCalculation(); break;
    }

    // The live line: what OK would store and what the run would then accept.
    m_stores = new QLabel(this);
    m_stores->setObjectName(QStringLiteral("LblStores"));
    m_accepts = new QLabel(this);
    m_accepts->setObjectName(QStringLiteral("LblAccepts"));
    // Word wrap keeps long preview texts within the box's width. Mouse selection lets them be
    // copied.
    for (QLabel *l : {m_stores, m_accepts}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    // Without a title bar the box draws its own border.
    auto *border = new QFrame(this);
    border->setFrameStyle(QFrame::Box | QFrame::Raised);
    border->setLineWidth(2);
    auto *inner = new QVBoxLayout(border);
    inner->setContentsMargins(10, 10, 10, 10);
    inner->addWidget(m_frame);
    inner->addWidget(m_stores);
    inner->addWidget(m_accepts);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);

    // The first real preview, now that both labels exist.
    updatePreview();
}

std::optional<StepParameterFields> Auto_FrmEditAdj3_Box::run(AppContext &ctx,
                                                            const QString &action,
                                                            const StepParameterFields &fields,
                                                            QWidget *parent)
{
    // The box lives on the stack, so fields() is read before it is destroyed.
    Auto_FrmEditAdj3_Box box(ctx, action, fields, parent);
    // Cancel, Escape or any close other than the accept in store() gives nullopt, and the caller
    // keeps its fields.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.fields();
}

int Auto_FrmEditAdj3_Box::language() const
{
    // Passed to every preview function and to applyTwoByte.
    return m_ctx.selection.Language;
}

MessageService &Auto_FrmEditAdj3_Box::messages() const
{
    return m_ctx.messages();
}

// One OK handler serves all four windows by switching on m_window. An empty cancelName leaves
// Cancel out, as the Calculation window does.
QWidget *Auto_FrmEditAdj3_Box::buttonRow(const QString &okName, const QString &cancelName)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addStretch();
    QPushButton *ok = button(QStringLiteral("OK"), okName, row);
    // As the default button, OK is what Enter in an entry box presses.
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        switch (m_window) {
        case Window::TwoByte: okTwoByte(); break;
        case Window::Check: okCheck(); break;
        case Window::Bit: okBit(); break;
        case Window::Calculation: okCalculation(); break;
        }
    });
    if (!cancelName.isEmpty()) {
        QPushButton *cancel = button(QStringLiteral("Cancel"), cancelName, row);
        layout->addWidget(cancel);
        // Cancel rejects directly, so nothing reaches m_fields.
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    return row;
}

QGroupBox *Auto_FrmEditAdj3_Box::buildTwoByte()
{
    auto *frame = new QGroupBox(QStringLiteral("2Byte Check Witdh  Window "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout;
    const QStringList names{QStringLiteral("High"), QStringLiteral("Low")};
    for (int i = 0; i < 2; ++i) {
        auto *box = new HexEntryBox(4, frame);
        box->setObjectName(QStringLiteral("TxtWidth_%1").arg(i));
        box->setMaximumWidth(80);
        grid->addWidget(label(names.at(i), frame), i, 0);
        grid->addWidget(box, i, 1);
        // Index 0 is High and 1 is Low, the order in which previewTwoByte and applyTwoByte receive
        // them.
        m_width << box;
        // The width is refitted before the preview because it depends on the text's length while
        // only one byte is ticked.
        connect(box, &QLineEdit::textChanged, this, [this] {
            fitTwoByteWidth();
            updatePreview();
        });
    }
    auto *option = new QGroupBox(QStringLiteral("  Option  "), frame);
    option->setObjectName(QStringLiteral("FraOption"));
    auto *optionLayout = new QVBoxLayout(option);
    const QStringList boxes{QStringLiteral("   Upper"), QStringLiteral("   Lower")};
    for (int i = 0; i < 2; ++i) {
        auto *check = new QCheckBox(boxes.at(i), option);
        check->setObjectName(QStringLiteral("Chk2UpLow_%1").arg(i));
        optionLayout->addWidget(check);
        m_upLow << check;
    }
    grid->addWidget(option, 0, 2, 2, 1);
    grid->setColumnMinimumWidth(2, 120);

    // The entries are set only after both check boxes exist. setText fires textChanged, whose
    // handler reads m_upLow through fitTwoByteWidth.
    const TwoByteEntry entry = openTwoByte(m_fields);
    m_upLow.at(0)->setChecked(entry.upper);
    m_upLow.at(1)->setChecked(entry.lower);
    m_width.at(0)->setText(entry.high);
    m_width.at(1)->setText(entry.low);
    for (int i = 0; i < 2; ++i) {
        // These handlers are connected only after the opened ticks are set, so opening runs no
        // correction.
        connect(m_upLow.at(i), &QCheckBox::toggled, this, [this, i](bool ticked) {
            // One of the two always stays ticked.
            if (!ticked && !m_upLow.at(1 - i)->isChecked())
                m_upLow.at(i)->setChecked(true);
            // The re-tick above enters this handler again with ticked true. In that case the refit
            // and the preview run twice.
            fitTwoByteWidth();
            updatePreview();
        });
    }
    // Fits both widths to the opened ticks before the box is first shown.
    fitTwoByteWidth();

    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(grid);
    layout->addWidget(buttonRow(QStringLiteral("CmdOK"), QStringLiteral("CmdCancel")));
    return frame;
}

void Auto_FrmEditAdj3_Box::fitTwoByteWidth()
{
    // Only with both Upper and Lower ticked is the range 16 bits with four digits; either one
    // alone is one byte.
    const bool sixteen = m_upLow.at(0)->isChecked() && m_upLow.at(1)->isChecked();
    for (HexEntryBox *box : std::as_const(m_width)) {
        // A longer text stays as it is, so nothing typed is cut off unseen: OK names it.
        const int length = sixteen ? 4 : std::max<int>(2, int(box->text().size()));
        // For example, with Upper alone and a text of three digits, the limit stays 3. Deleting a
        // digit makes it 2, and from then on only two can be typed. The limit is set only when it
        // changes.
        if (box->maxLength() != length)
            box->setMaxLength(length);
    }
}

QGroupBox *Auto_FrmEditAdj3_Box::buildCheck()
{
    auto *frame = new QGroupBox(QStringLiteral("Check Witdh  Window "), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout;
    const QStringList names{QStringLiteral("High"), QStringLiteral("Low")};
    // The entry is opened before the boxes, so their texts are set before textChanged is
    // connected, and building raises no preview.
    const CheckEntry entry = openCheck(m_fields);
    for (int i = 0; i < 2; ++i) {
        auto *box = new HexEntryBox(2, frame);
        box->setObjectName(QStringLiteral("TxtCheckWidth_%1").arg(i));
        box->setMaximumWidth(60);
        box->setText(i == 0 ? entry.high : entry.low);
        grid->addWidget(label(names.at(i), frame), i, 0);
        grid->addWidget(box, i, 1);
        m_checkWidth << box;
        connect(box, &QLineEdit::textChanged, this, &Auto_FrmEditAdj3_Box::updatePreview);
    }
    m_memory = new QCheckBox(QStringLiteral("Comparison with memory"), frame);
    m_memory->setObjectName(QStringLiteral("ChkMemory"));
    grid->addWidget(m_memory, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);

    m_memoryFrame = new QGroupBox(QStringLiteral("Memory"), frame);
    m_memoryFrame->setObjectName(QStringLiteral("FraMemory"));
    auto *options = new QGridLayout(m_memoryFrame);
    m_memoryOptions = new QButtonGroup(this);
    // Radio ids 1 to 9 are the memory numbers, so checkedId is the memory itself. Five per row
    // puts M1 to M5 on the first row and M6 to M9 on the second.
    for (int m = 1; m <= 9; ++m) {
        auto *option = new QRadioButton(QStringLiteral("M%1").arg(m), m_memoryFrame);
        option->setObjectName(QStringLiteral("OptMemory_%1").arg(m));
        m_memoryOptions->addButton(option, m);
        options->addWidget(option, (m - 1) / 5, (m - 1) % 5);
    }
    // A memory of 0 or less means no comparison: the check stays clear and the memory frame is
    // hidden.
    m_memory->setChecked(entry.memory > 0);
    if (entry.memory > 0)
        m_memoryOptions->button(entry.memory)->setChecked(true);
    m_memoryFrame->setVisible(entry.memory > 0);
    connect(m_memory, &QCheckBox::toggled, this, [this](bool ticked) {
        showMemoryChoice(ticked);
        updatePreview();
    });
    // idToggled fires for the button turned off as well as for the one turned on. Only the one
    // turned on refreshes, so one choice gives one preview.
    connect(m_memoryOptions, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            updatePreview();
    });

    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(grid);
    layout->addWidget(m_memoryFrame);
    layout->addWidget(buttonRow(QStringLiteral("CmdOK2"), QStringLiteral("CmdCancel1")));
    return frame;
}

void Auto_FrmEditAdj3_Box::showMemoryChoice(bool shown)
{
    // Ticking with no memory chosen selects the stored memory, or M1 when none was stored.
    if (shown && m_memoryOptions->checkedId() < 1) {
        const int m = openCheck(m_fields).memory;
        m_memoryOptions->button(m > 0 ? m : 1)->setChecked(true);
    }
    // Cleared, the frame is shortened so that the memories are out of view.
    m_memoryFrame->setVisible(shown);
    // The layouts learn of it only at their next event; asked now, the box fits at once.
    for (QWidget *w = m_frame; w != nullptr; w = w->parentWidget()) {
        // Layouts are activated from the window up to the dialog, innermost first, so each outer
        // layout measures the new inner size.
        if (w->layout() != nullptr)
            w->layout()->activate();
        if (w == this)
            break;
    }
    // The frameless box then shrinks or grows to its new size hint.
    adjustSize();
}

QGroupBox *Auto_FrmEditAdj3_Box::buildBit()
{
    auto *frame = new QGroupBox(QStringLiteral("Bit"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto *heading = label(QStringLiteral("7     6     5     4     3     2     1     0"), frame);
    heading->setObjectName(QStringLiteral("LblBits"));
    // Each box stands under its digit: one heading step (a digit and five spaces) per box.
    const int step = heading->fontMetrics().horizontalAdvance(QStringLiteral("0     "));
    const int digit = heading->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // The heading and the box row are each shifted by half of any surplus of the other's width, so
    // digit centres and indicator centres line up. For example, with a 13 px indicator and a 7 px
    // digit, the heading moves 3 px right and the row stays put.
    heading->setContentsMargins(std::max(0, (indicator - digit) / 2), 0, 0, 0);
    auto *bitRow = new QHBoxLayout;
    bitRow->setSpacing(0);
    bitRow->setContentsMargins(std::max(0, (digit - indicator) / 2), 0, 0, 0);
    const BitEntry entry = openBit(m_fields);
    m_bits.resize(8);
    // Boxes are added from bit 7 down, in the heading's left-to-right order, while m_bits keeps
    // its index equal to the bit number.
    for (int bit = 7; bit >= 0; --bit) {
        auto *check = new QCheckBox(frame);
        check->setObjectName(QStringLiteral("ChkBit_%1").arg(bit));
        check->setToolTip(QStringLiteral("bit %1").arg(bit));
        // Bit b of the opened value ticks box b. For example, 0x05 ticks bits 0 and 2.
        check->setChecked(entry.bits & (1 << bit));
        // Each box but the last takes one heading step. Bit 0's box needs only its indicator plus
        // a small margin.
        check->setFixedWidth(bit > 0 ? step : indicator + 4);
        bitRow->addWidget(check);
        m_bits[bit] = check;
        connect(check, &QCheckBox::toggled, this, &Auto_FrmEditAdj3_Box::updatePreview);
    }
    bitRow->addStretch();
    // Check boxes in an exclusive group act as radio buttons: High is id 0 and Low is id 1.
    m_hiLow = new QButtonGroup(this);
    m_hiLow->setExclusive(true);
    const QStringList levels{QStringLiteral("High"), QStringLiteral("Low")};
    auto *levelRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *check = new QCheckBox(levels.at(i), frame);
        check->setObjectName(QStringLiteral("ChkHiLow_%1").arg(i));
        m_hiLow->addButton(check, i);
        levelRow->addWidget(check);
    }
    levelRow->addStretch();
    // Exactly one level is ticked from the start: High when the opened entry says so, Low
    // otherwise.
    m_hiLow->button(entry.high ? 0 : 1)->setChecked(true);
    connect(m_hiLow, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            updatePreview();
    });

    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(heading);
    layout->addLayout(bitRow);
    layout->addLayout(levelRow);
    layout->addWidget(buttonRow(QStringLiteral("Cmd3OK"), QStringLiteral("Cmd3Cancel")));
    return frame;
}

QGroupBox *Auto_FrmEditAdj3_Box::buildCalculation()
{
    auto *frame = new QGroupBox(QStringLiteral("Calculation  Window "), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    m_calcText = new QLineEdit(m_fields.Comment, frame);
    m_calcText->setObjectName(QStringLiteral("CalcText"));
    m_calcText->setMaxLength(ExpressionLength);
    m_calcText->setMinimumWidth(420);
    connect(m_calcText, &QLineEdit::textChanged, this, &Auto_FrmEditAdj3_Box::updatePreview);
    QPushButton *format = button(QStringLiteral("Format Check"), QStringLiteral("CmdFtChk"),
                                 frame);
    // Format Check only shows what the check finds. It changes no field.
    connect(format, &QPushButton::clicked, this, [this] {
        showExpressionMessages(messages(), Check_ExpressionFormat(m_calcText->text()).messages);
    });
    auto *row = new QHBoxLayout;
    row->addWidget(m_calcText, 1);
    row->addWidget(format);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(row);
    // This window has no Cancel: OK stores the expression whatever the check found.
    layout->addWidget(buttonRow(QStringLiteral("CmbCalc_OK"), QString()));
    return frame;
}

void Auto_FrmEditAdj3_Box::updatePreview()
{
    // Returns early during building, before the labels exist. The constructor's last call fills
    // the line.
    if (m_stores == nullptr)
        return;
    StepParameterPreview p;
    switch (m_window) {
    case Window::TwoByte:
        p = previewTwoByte(m_fields,
                           {m_width.at(0)->text(), m_width.at(1)->text(),
                            m_upLow.at(0)->isChecked(), m_upLow.at(1)->isChecked()},
                           language());
        break;
    case Window::Check:
        p = previewCheck(m_fields,
                         {m_checkWidth.at(0)->text(), m_checkWidth.at(1)->text(),
                          m_memory->isChecked() ? m_memoryOptions->checkedId() : 0},
                         language());
        break;
    case Window::Bit: {
        // Box b becomes bit b. For example, ticks on 7 and 0 give 0x81.
        int bits = 0;
        for (int bit = 0; bit < 8; ++bit)
            bits |= m_bits.at(bit)->isChecked() ? 1 << bit : 0;
        // The level is High exactly when id 0 is checked.
        p = previewBit(m_fields, {bits, m_hiLow->checkedId() == 0}, language());
        break;
    }
    case Window::Calculation:
        p = previewCalculation(m_fields, m_calcText->text(), language());
        break;
    }
    m_stores->setText(p.stores);
    m_accepts->setText(p.accepts);
    // The accepts line is hidden whenever the preview has nothing to say about the run.
    m_accepts->setVisible(!p.accepts.isEmpty());
}

void Auto_FrmEditAdj3_Box::okTwoByte()
{
    const StepParameterOutcome out = applyTwoByte(
        m_fields, {m_width.at(0)->text(), m_width.at(1)->text(), m_upLow.at(0)->isChecked(),
                   m_upLow.at(1)->isChecked()},
        language());
    // When accepted, the box closes with the outcome's fields. When refused, the message, if any,
    // is shown and the box stays open for correction.
    out.accepted ? store(out.fields) : refuse(out.message);
}

void Auto_FrmEditAdj3_Box::okCheck()
{
    // Memory 0 is sent when the check is clear or, through the max, when no radio is chosen.
    const int memory = m_memory->isChecked() ? std::max(m_memoryOptions->checkedId(), 0) : 0;
    const StepParameterOutcome out = applyCheck(
        m_fields, {m_checkWidth.at(0)->text(), m_checkWidth.at(1)->text(), memory});
    out.accepted ? store(out.fields) : refuse(out.message);
}

void Auto_FrmEditAdj3_Box::okBit()
{
    int bits = 0;
    for (int bit = 0; bit < 8; ++bit)
        bits |= m_bits.at(bit)->isChecked() ? 1 << bit : 0;
    // Bit entries have no refusal path: applyBit returns the fields to store directly.
    store(applyBit(m_fields, {bits, m_hiLow->checkedId() == 0}));
}

void Auto_FrmEditAdj3_Box::okCalculation()
{
    const QString expression = m_calcText->text();
    // The format messages are shown before applying, whatever the outcome. The check's value then
    // goes to applyCalculation.
    const ExpressionCheck<ExpressionError> format = Check_ExpressionFormat(expression);
    showExpressionMessages(messages(), format.messages);
    const StepParameterOutcome out = applyCalculation(m_fields, expression, format.value);
    out.accepted ? store(out.fields) : refuse(out.message);
}

void Auto_FrmEditAdj3_Box::refuse(const std::optional<ExpressionMessage> &message)
{
    // An outcome may refuse without a message. Then nothing is shown, and the box simply stays
    // open.
    if (message)
        showExpressionMessage(messages(), *message);
}

void Auto_FrmEditAdj3_Box::store(const StepParameterFields &fields)
{
    // m_fields is replaced only here, so fields() differs from what was passed in only after an
    // accepted OK.
    m_fields = fields;
    accept();
}

void Auto_FrmEditAdj3_Box::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The size is settled before centring, because the position is worked out from rect().
    adjustSize();
    // Centred on the editor (on the screen when there is none).
    const QRect over = m_editor ? m_editor->frameGeometry()
                                : (screen() ? screen()->availableGeometry() : QRect());
    // With neither an editor nor a screen the rectangle is invalid, and the box keeps the position
    // Qt gave it.
    if (over.isValid())
        move(over.center() - rect().center());
}

void Auto_FrmEditAdj3_Box::keyPressEvent(QKeyEvent *event)
{
    // The box is left only through its buttons: Escape is Cancel where there is one.
    if (event->key() == Qt::Key_Escape && m_window == Window::Calculation) {
        // Consumed, so QDialog does not reject a window that has no Cancel.
        event->accept();
        return;
    }
    // Other keys, and Escape in windows that have Cancel, get QDialog's handling, in which Escape
    // rejects.
    QDialog::keyPressEvent(event);
}

} // namespace tavrel
