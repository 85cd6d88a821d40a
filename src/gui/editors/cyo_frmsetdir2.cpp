/*
 * Builds the save-as dialog for a model setting file and writes one copy of the file to each
 * destination picked in it. Each system, NTSC and PAL, has a frame of check boxes and free name
 * boxes, and only one frame is shown at a time. chooseSystem swaps the frame and writes the chosen
 * system into the shared SettingEditor. For a file already opened, it also fills in the
 * destinations that exist on disk. save gathers both frames into a SettingSaveAsPlan, refuses an
 * empty or badly named plan, and runs it. m_saved is set only on full success, and run() reports
 * that flag to the caller.
 */
#include "gui/editors/cyo_frmsetdir2.h"

#include "core/context/appcontext.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/plainfilename.h"
#include "core/editors/settingeditor.h"
#include "core/editors/settingsaveasplan.h"
#include "gui/app/failuremessage.h"
#include "gui/editors/rampageannouncement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrel {

Cyo_FrmSetDir2::Cyo_FrmSetDir2(AppContext &ctx, SettingEditor &editor, bool fileOpened,
                               QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Function, parent), m_editor(editor),
      m_fileOpened(fileOpened)
{
    setObjectName(QStringLiteral("Cyo_FrmSetDir2"));
    setWindowTitle(QStringLiteral("Save as..."));
    setEscapeLeaves(true); // a dialog with Cancel: Escape cancels

    auto *systemLabel = new QLabel(this);
    systemLabel->setObjectName(QStringLiteral("Label2"));
    auto *destinationLabel = new QLabel(this);
    destinationLabel->setObjectName(QStringLiteral("Label1"));
    auto *plural = new QLabel(this);
    plural->setObjectName(QStringLiteral("Label3"));
    // Holds the model name, which chooseSystem refreshes from the editor each time a system is
    // taken.
    m_modelName = new QLabel(this);
    m_modelName->setObjectName(QStringLiteral("Label4"));
    QFont bold = m_modelName->font();
    bold.setBold(true);
    m_modelName->setFont(bold);

    auto *options = new QHBoxLayout;
    auto *frames = new QHBoxLayout;
    const char *optionNames[2] = {"Option1", "Option2"};
    const char *frameNames[2] = {"FrNtsc", "FrPal"};
    const char *boxNames[2] = {"Check1", "Check2"};
    // The enum values 0 and 1 index every per-system array, so Ntsc and Pal must stay in that
    // order.
    for (System system : {Ntsc, Pal}) {
        m_option[system] = new QRadioButton(systemName(system), this);
        m_option[system]->setObjectName(QLatin1String(optionNames[system]));
        options->addWidget(m_option[system]);

        m_frame[system] = new QGroupBox(systemName(system), this);
        m_frame[system]->setObjectName(QLatin1String(frameNames[system]));
        auto *grid = new QGridLayout(m_frame[system]);
        const QStringList &captions = SettingSaveAsPlan::boxCaptions(systemName(system));
        for (int i = 0; i < captions.size(); ++i) {
            auto *box = new QCheckBox(captions.at(i), m_frame[system]);
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(boxNames[system]))
                                   .arg(i));
            // Four check boxes to a row: box 5 lands on row 1, column 1, which leaves row 2 free
            // for the name boxes.
            grid->addWidget(box, i / 4, i % 4);
            m_boxes[system] << box;
        }
        for (int i = 0; i < SettingSaveAsPlan::FreeBoxes; ++i) {
            // Text1(1..4) are NTSC's, Text1(5..8) PAL's.
            auto *free = new QLineEdit(m_frame[system]);
            free->setObjectName(
                QStringLiteral("Text1_%1").arg(system * SettingSaveAsPlan::FreeBoxes + i + 1));
            free->setMaxLength(20);
            // Every free box sits on row 2, below at most eight check boxes.
            grid->addWidget(free, 2, i);
            m_free[system] << free;
        }
        frames->addWidget(m_frame[system]);
    }
    options->addStretch();

    auto *ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_modelName, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(systemLabel);
    layout->addLayout(options);
    layout->addSpacing(6);
    auto *destinationRow = new QHBoxLayout;
    destinationRow->addWidget(destinationLabel);
    destinationRow->addWidget(plural);
    destinationRow->addStretch();
    layout->addLayout(destinationRow);
    layout->addLayout(frames);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    ok->setText(QStringLiteral("Save"));
    cancel->setText(QStringLiteral("Cancel"));
    // The dialog has no "All checks" button: the destinations are chosen one by one.
    QList<ScreenCaption> captions = SetSaveAsTexts(ctx.selection.Language);
    captions.removeIf(
        [](const ScreenCaption &c) { return c.control == QLatin1String("Command3"); });
    applyTexts(captions);

    connect(m_option[Ntsc], &QRadioButton::clicked, this, [this] { chooseSystem(Ntsc); });
    connect(m_option[Pal], &QRadioButton::clicked, this, [this] { chooseSystem(Pal); });
    connect(ok, &QPushButton::clicked, this, &Cyo_FrmSetDir2::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening the dialog sets the editor's system to NTSC and shows NTSC's frame until PAL is
    // clicked.
    chooseSystem(Ntsc);
}

QString Cyo_FrmSetDir2::systemName(System system)
{
    return system == Ntsc ? QStringLiteral("NTSC") : QStringLiteral("PAL");
}

bool Cyo_FrmSetDir2::run(AppContext &ctx, SettingEditor &editor, bool fileOpened,
                         QWidget *parent)
{
    Cyo_FrmSetDir2 dialog(ctx, editor, fileOpened, parent);
    // The exec result is ignored: only a complete write counts, and it is read from saved().
    dialog.exec();
    return dialog.saved();
}

void Cyo_FrmSetDir2::showFrame(System system)
{
    m_option[system]->setChecked(true);
    m_frame[system]->show();
    m_frame[system == Ntsc ? Pal : Ntsc]->hide();
}

void Cyo_FrmSetDir2::chooseSystem(System system)
{
    showFrame(system);
    // Changes the shared editor itself, so the chosen system stays in it after the dialog closes,
    // even on Cancel.
    m_editor.system = systemName(system);
    m_modelName->setText(m_editor.modelName);
    // Only the name boxes are emptied; check boxes that are already checked stay checked.
    for (QLineEdit *free : m_free[system])
        free->clear();
    if (!m_fileOpened)
        return;
    // Looks up which destinations of this model and system already exist under the model root.
    const SettingSaveAsPlan::Existing found = SettingSaveAsPlan::existing(
        context().modelRoot(), m_editor.modelName, systemName(system));
    for (int i = 0; i < found.checked.size(); ++i) {
        // Only sets boxes; an existing destination never unchecks a box.
        if (found.checked.at(i))
            m_boxes[system].at(i)->setChecked(true);
    }
    for (int i = 0; i < found.free.size(); ++i)
        m_free[system].at(i)->setText(found.free.at(i));
}

void Cyo_FrmSetDir2::save()
{
    const int language = context().selection.Language;
    MessageService &messages = context().messages();
    SettingSaveAsPlan plan(context().modelRoot(), m_editor.modelName);
    // Both systems go into one plan, whichever frame is on screen, so one OK writes NTSC and PAL
    // destinations together.
    for (System system : {Ntsc, Pal}) {
        QList<bool> checked;
        for (QCheckBox *box : m_boxes[system])
            checked << box->isChecked();
        QStringList typed;
        for (QLineEdit *free : m_free[system])
            typed << free->text().trimmed();
        plan.setDestinations(systemName(system), checked, typed);
    }
    // No box checked and no name typed: there is nothing to write, and the dialog stays open.
    if (plan.empty()) {
        messages.message(MsgSettingFile(language, 2), MsgSettingFile(language, 3),
                         MsgIcon::Exclamation);
        return;
    }
    // A typed destination becomes a folder: one plain name, or nothing is written.
    if (const QString problem = plan.problem(); !problem.isEmpty()) {
        messages.message(problem, MsgSettingFile(language, 3), MsgIcon::Exclamation);
        // Focuses the first typed name that is not a plain file name, showing its frame first;
        // when none is found, the dialog just stays.
        for (System system : {Ntsc, Pal}) {
            for (QLineEdit *free : m_free[system]) {
                const QString name = free->text().trimmed();
                if (!name.isEmpty() && !isPlainFileName(name)) {
                    showFrame(system);
                    free->setFocus();
                    return;
                }
            }
        }
        return;
    }
    const ModelSetting setting = m_editor.setting();
    const SettingSaveAsPlan::Outcome outcome = plan.run(setting);
    // The RAM page announcement runs once for each destination the plan tried.
    for (qsizetype i = 0; i < outcome.tried.size(); ++i)
        announceRamPages(messages, setting);
    if (!outcome.ok()) {
        // Every failure is joined into one message, one per line; the dialog stays open so the
        // choice can be corrected.
        showFailure(messages, MsgSettingFile(language, 7),
                    Error{outcome.failures.join(QLatin1Char('\n'))}, MsgIcon::Critical);
        return;
    }
    // Set before accept so that run() returns true once exec ends.
    m_saved = true;
    accept();
    // The success message comes after accept, so it appears once the dialog has been closed.
    messages.message(MsgSettingFile(language, 6), programTitle(), MsgIcon::Information);
}

} // namespace tavrel
