/*
 * Lists the system's printers, except the one named "Rendering Subsystem", and shows the default
 * printer and the stored paper size. The user can make a listed printer the system default and
 * pick one of three paper sizes. The constructor builds the controls and fills them from the
 * printer system and the settings. A one-shot timer then checks, once the event loop runs, whether
 * the list is empty, and if so warns and closes the screen. Apply, or Return/Enter in the list,
 * changes the default printer only for an item that is both current and selected, and then always
 * stores the checked paper code. OK only accepts the dialog and applies nothing.
 */
#include "gui/printing/auto_frmprtselect.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/printing/papertable.h"
#include "core/printing/printersystem.h"
#include "core/printing/printingtexts.h"
#include "gui/widgets/namedcontrols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Compared by exact name when the list is filled; a printer with this name is never listed.
const QString kRenderingSubsystem = QStringLiteral("Rendering Subsystem");

// Apply and OK both get this tool tip and a minimum width of 90.
QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = namedButton(name, text, parent);
    button->setToolTip(Auto_FrmPrtSelect::applyToolTip());
    button->setMinimumWidth(90);
    return button;
}

/// A label with a sunken frame, for a value the screen shows.
QLabel *makeValue(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *label = namedLabel(name, text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setMinimumWidth(160);
    return label;
}

} // namespace

// fillFromSystem must follow buildControls because it writes into the list, the radio buttons and
// the value labels built there.
Auto_FrmPrtSelect::Auto_FrmPrtSelect(AppContext &ctx, PrinterSystem &printers, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Adjustment, parent), m_printers(printers)
{
    setObjectName(QStringLiteral("Auto_FrmPrtSelect"));
    setWindowTitle(QStringLiteral("Select Printer"));
    setEscapeLeaves(true);
    buildControls();
    fillFromSystem();

    // One look at the printers once the screen is up.
    m_check = namedTimer(QStringLiteral("Timer1"), 1, TimerShot::Once, this);
    connect(m_check, &QTimer::timeout, this, &Auto_FrmPrtSelect::checkPrinters);
    m_check->start();
}

QString Auto_FrmPrtSelect::noPrinterText()
{
    return QStringLiteral("There is no Printer which can be used");
}

QString Auto_FrmPrtSelect::applyToolTip()
{
    return QStringLiteral("It is not set that the application button is not pushed. ");
}

void Auto_FrmPrtSelect::run(AppContext &ctx, QWidget *parent)
{
    // run always uses the context's printer system, while the constructor accepts any
    // PrinterSystem.
    Auto_FrmPrtSelect screen(ctx, ctx.printers(), parent);
    screen.exec();
}

void Auto_FrmPrtSelect::buildControls()
{
    m_listLabel = namedLabel(QStringLiteral("Label1"), QStringLiteral("Printer which can be used"),
                            this);
    m_listLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListPrinters"));
    m_list->setMinimumSize(260, 120);
    m_list->installEventFilter(this);
    m_apply = makeButton(QStringLiteral("cmdChenge"), QStringLiteral("Apply"), this);
    connect(m_apply, &QPushButton::clicked, this, &Auto_FrmPrtSelect::apply);

    auto *frame = new QGroupBox(QStringLiteral("Select Paper"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(frame);
    const QStringList captions{QStringLiteral("LETTER"), QStringLiteral("LEGAL"),
                               QStringLiteral("A4")};
    // The loop index is both the object-name suffix and the slot in m_paper; paper.option indexes
    // the same array, so it must lie in 0..2.
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(captions.at(i), frame);
        option->setObjectName(QStringLiteral("OptPt_%1").arg(i));
        frameLayout->addWidget(option);
        m_paper[std::size_t(i)] = option;
    }

    m_defaultLabel = namedLabel(QStringLiteral("Label2"), QStringLiteral("Default Printer"), this);
    m_defaultLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_default = makeValue(QStringLiteral("Label3"), QStringLiteral("Nothing"), this);
    m_paperLabel = namedLabel(QStringLiteral("Label6"), QStringLiteral("Paper Size"), this);
    m_paperLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_paperShown = makeValue(QStringLiteral("Label5"), QString(), this);
    m_ok = makeButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    // OK accepts without calling apply, so a printer or paper chosen but not applied is dropped.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->addWidget(namedLabel(
        QStringLiteral("StatusText"),
        QStringLiteral("Attention : When the printer is changed, the default printer is "
                       "changed."),
        status));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(m_listLabel, 0, 0, 1, 2);
    grid->addWidget(m_list, 1, 0, 1, 2);
    auto *side = new QVBoxLayout;
    side->addWidget(frame);
    side->addStretch(1);
    side->addWidget(m_apply);
    grid->addLayout(side, 1, 2);
    grid->addWidget(m_defaultLabel, 2, 0);
    grid->addWidget(m_default, 2, 1);
    grid->addWidget(m_paperLabel, 3, 0);
    grid->addWidget(m_paperShown, 3, 1);
    grid->addWidget(m_ok, 3, 2);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setLayout(grid);
    // The inner grid has the margins and the outer layout has none, so the status bar reaches the
    // dialog's edges.
    grid->setContentsMargins(14, 12, 14, 8);
    layout->addWidget(body, 1);
    layout->addWidget(status);
}

void Auto_FrmPrtSelect::fillFromSystem()
{
    // The default label comes straight from the printer system, whether or not that name ends up
    // in the list.
    showDefault();
    const QString defaultName = m_printers.defaultPrinter();
    const int language = context().selection.Language;
    m_list->clear();
    for (const PrinterEntry &printer : m_printers.printers()) {
        if (printer.name == kRenderingSubsystem)
            continue;
        auto *item = new QListWidgetItem(printer.name, m_list);
        item->setToolTip(PrintingTexts::toolTip(language, printer));
        // When the default printer is the skipped entry or is not in the list, no item becomes
        // current, and apply then leaves the printer alone.
        if (printer.name == defaultName)
            m_list->setCurrentItem(item);
    }

    // paper.option picks the radio button to check: option 2, for example, checks the button
    // captioned "A4". The label shows the paper's code.
    const Paper &paper = PaperTable::stored(context().settings());
    m_paperCode = paper.code;
    m_paper[std::size_t(paper.option)]->setChecked(true);
    m_paperShown->setText(m_paperCode);
}

void Auto_FrmPrtSelect::showDefault()
{
    const QString name = m_printers.defaultPrinter();
    m_default->setText(name.isEmpty() ? QStringLiteral("Nothing") : name);
}

void Auto_FrmPrtSelect::checkPrinters()
{
    // Any listed printer keeps the screen open; an empty list, with no printers or only the
    // skipped entry, gives the warning and then closes.
    if (m_list->count() > 0)
        return;
    context().messages().message(noPrinterText(), programTitle(), MsgIcon::Exclamation);
    close();
}

void Auto_FrmPrtSelect::apply()
{
    MessageService &messages = context().messages();
    // The item has to be both current and selected; with no selection the default printer is
    // untouched and only the paper is stored.
    if (QListWidgetItem *chosen = m_list->currentItem(); chosen && chosen->isSelected()) {
        const Result<void> made = m_printers.setDefaultPrinter(chosen->text());
        if (!made.ok()) {
            messages.message(QStringLiteral("\"%1\" could not be made the default printer.\n%2")
                                 .arg(chosen->text(), made.error().text),
                             programTitle(), MsgIcon::Exclamation);
        }
        // Runs after a failure too, so the label shows whatever the system's default printer now
        // is.
        showDefault();
    }

    // Takes the first table entry whose button is checked; if none is checked, m_paperCode keeps
    // the value loaded or last applied.
    for (const Paper &paper : PaperTable::papers()) {
        if (m_paper[std::size_t(paper.option)]->isChecked()) {
            m_paperCode = paper.code;
            break;
        }
    }
    m_paperShown->setText(m_paperCode);
    // The paper code is saved on every apply, even when it has not changed.
    if (const Result<void> stored = context().settings().savePaper(m_paperCode); !stored.ok())
        messages.message(stored.error().text, programTitle(), MsgIcon::Exclamation);
}

bool Auto_FrmPrtSelect::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter in the list run apply and are consumed, so they never reach the dialog's
    // own key handling; other keys and widgets go to the base filter.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            apply();
            return true;
        }
    }
    return FunctionScreen::eventFilter(watched, event);
}

} // namespace tavrel
