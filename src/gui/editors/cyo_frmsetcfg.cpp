/*
 * A modal screen for editing a model setting: the model name, one operation prohibition, the pages
 * used with their sub page values, and a list of write-enable entries, all held by a
 * SettingEditor. Each box writes into the editor on textChanged and each page box on toggled,
 * while showEditor writes the editor back into the controls, so an open, a clear or the check's
 * padding shows at once. The write-enable entry boxes are the exception: Add reads them and Change
 * fills them. Saving checks the editor first and goes through Cyo_FrmSetDir2; opening and closing
 * offer a save first when the editor's anyNormalPage() is true.
 */
#include "gui/editors/cyo_frmsetcfg.h"

#include "core/context/appcontext.h"
#include "core/app/mdlclass.h"
#include "core/app/messageservice.h"
#include "core/app/msglookup.h"
#include "core/app/texttable.h"
#include "core/editors/settingeditortexts.h"
#include "gui/app/failuremessage.h"
#include "gui/editors/cyo_frmsetdir2.h"
#include "gui/editors/rampageannouncement.h"
#include "gui/editors/settingeditormenutexts.h"
#include "gui/widgets/hexentrybox.h"
#include "gui/widgets/namedcontrols.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Thin wrappers, so the layout code names each control as it creates it.
QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    return namedLabel(QLatin1String(name), text, parent);
}

QLineEdit *named(QLineEdit *box, const QString &name, int width)
{
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    return namedButton(QLatin1String(name), text, parent);
}

// Both the main Return key and the keypad Enter count.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

/// A one-character box gets its leading "0" when the focus leaves it.
void padOnLeaving(QLineEdit *box)
{
    // "5" becomes "05"; an empty box, or one that already has two characters, is left alone.
    if (box->text().size() == 1)
        box->setText(QLatin1Char('0') + box->text());
}

} // namespace

Cyo_FrmSetCfg::Cyo_FrmSetCfg(AppContext &ctx, QWidget *parent)
    : FunctionScreen(ctx, ScreenGroup::Function, parent), m_editor(ctx.selection.Language)
{
    setObjectName(QStringLiteral("Cyo_FrmSetCfg"));
    setWindowTitle(QStringLiteral("Model setting"));
    // The controls exist before the language texts are applied and before the signals are
    // connected; showEditor comes last, so its setText calls pass through the connections and
    // write the same values back into the editor.
    buildControls();
    applyLanguage();
    connectControls();
    showEditor();
}

void Cyo_FrmSetCfg::run(AppContext &ctx, QWidget *parent)
{
    // Runs modally; the screen lives on the stack and is gone when exec returns.
    Cyo_FrmSetCfg editor(ctx, parent);
    editor.exec();
}

void Cyo_FrmSetCfg::buildControls()
{
    m_modelName = named(new QLineEdit(this), QStringLiteral("TxtModelName"), 260);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(label("Label2", QStringLiteral("1.Input the model name."), this));
    nameRow->addWidget(m_modelName);
    nameRow->addStretch();

    // 2. Key input prohibition: page, address, bit.
    auto *prohibition = new QGroupBox(QStringLiteral("2.Operation prohibition"), this);
    prohibition->setObjectName(QStringLiteral("Frame3"));
    // The page takes one hex digit and the address two; the bit is a plain box of one character
    // from 0 to 7, and the validator's "?" lets it be empty.
    m_prohibition[0] = named(new HexEntryBox(1, prohibition), QStringLiteral("Text7"), 36);
    m_prohibition[1] = named(new HexEntryBox(2, prohibition), QStringLiteral("Text8"), 44);
    m_prohibition[2] = named(new QLineEdit(prohibition), QStringLiteral("Text9"), 36);
    m_prohibition[2]->setMaxLength(1);
    m_prohibition[2]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-7]?")), m_prohibition[2]));
    auto *prohibitionRow = new QHBoxLayout(prohibition);
    const char *prohibitionLabels[3] = {"Label8", "Label9", "Label10"};
    const QString prohibitionCaptions[3] = {QStringLiteral("Page"), QStringLiteral("Address"),
                                            QStringLiteral("Bit")};
    for (int i = 0; i < 3; ++i) {
        prohibitionRow->addWidget(label(prohibitionLabels[i], prohibitionCaptions[i],
                                        prohibition));
        prohibitionRow->addWidget(m_prohibition[i]);
        prohibitionRow->addSpacing(8);
    }
    prohibitionRow->addStretch();

    // 3. Page boxes: pages 0..F, then the sub pages.
    auto *pages = new QGroupBox(QStringLiteral("3.Check the page used."), this);
    pages->setObjectName(QStringLiteral("Frame1"));
    auto *pageGrid = new QGridLayout(pages);
    // Eight boxes to a row: box 10 goes to row 1, column 2. The caption is the page number in
    // upper-case hex, so page 10 reads "PageA".
    for (int box = 0; box < SettingEditor::PageBoxes; ++box) {
        const int page = SettingEditor::pageOfBox(box);
        auto *check = new QCheckBox(
            QStringLiteral("Page") + QString::number(page, 16).toUpper(), pages);
        check->setObjectName(QStringLiteral("ChkPage_%1").arg(box));
        pageGrid->addWidget(check, box / 8, box % 8);
        m_pages << check;
    }

    // 4. Write-enable entries.
    auto *writeEnable = new QGroupBox(QStringLiteral("4.Write enable setting."), this);
    writeEnable->setObjectName(QStringLiteral("Frame2"));
    // The page box takes one hex digit, the address and data boxes two each.
    m_entry[0] = named(new HexEntryBox(1, writeEnable), QStringLiteral("Text3"), 36);
    m_entry[1] = named(new HexEntryBox(2, writeEnable), QStringLiteral("Text4"), 44);
    m_entry[2] = named(new HexEntryBox(2, writeEnable), QStringLiteral("Text5"), 44);
    auto *entryGrid = new QGridLayout;
    const char *entryLabels[3] = {"Label4", "Label6", "Label7"};
    const QString entryCaptions[3] = {QStringLiteral("Page"), QStringLiteral("Address"),
                                      QStringLiteral("Data")};
    for (int i = 0; i < 3; ++i) {
        entryGrid->addWidget(label(entryLabels[i], entryCaptions[i], writeEnable), 0, i);
        entryGrid->addWidget(m_entry[i], 1, i);
    }
    m_add = button("Command4", QStringLiteral("Add"), writeEnable);
    m_change = button("Command5", QStringLiteral("Change"), writeEnable);
    m_delete = button("Command6", QStringLiteral("Delete"), writeEnable);
    auto *entryButtons = new QVBoxLayout;
    entryButtons->addWidget(m_add);
    entryButtons->addWidget(m_change);
    entryButtons->addWidget(m_delete);
    entryButtons->addStretch();
    m_list = new QListWidget(writeEnable);
    m_list->setObjectName(QStringLiteral("List2"));
    m_list->setMinimumSize(150, 150);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_list->setFont(mono);
    auto *entryRow = new QHBoxLayout;
    entryRow->addLayout(entryGrid);
    entryRow->addStretch();
    auto *entryBody = new QHBoxLayout;
    entryBody->addWidget(m_list, 1);
    entryBody->addLayout(entryButtons);
    auto *writeEnableLayout = new QVBoxLayout(writeEnable);
    writeEnableLayout->addLayout(entryRow);
    writeEnableLayout->addLayout(entryBody);

    // The sub page switch, shown while a sub page box is checked.
    m_subPageFrame = new QGroupBox(QStringLiteral("Sub Page Info"), this);
    m_subPageFrame->setObjectName(QStringLiteral("Frame4"));
    // Its place is kept while it is hidden: ticking a sub page moves no button.
    QSizePolicy keepPlace = m_subPageFrame->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_subPageFrame->setSizePolicy(keepPlace);
    auto *subGrid = new QGridLayout(m_subPageFrame);
    const QString subCaptions[SettingEditor::SubPageValues] = {
        QStringLiteral("Page"), QStringLiteral("Address"), QStringLiteral("Sub page"),
        QStringLiteral("Normal")};
    for (int i = 0; i < SettingEditor::SubPageValues; ++i) {
        auto *caption = new QLabel(subCaptions[i], m_subPageFrame);
        caption->setObjectName(QStringLiteral("LblSubPage_%1").arg(i));
        m_subPage[i] = named(new HexEntryBox(2, m_subPageFrame),
                             QStringLiteral("txtSubPage_%1").arg(i), 44);
        subGrid->addWidget(caption, 0, i);
        subGrid->addWidget(m_subPage[i], 1, i);
    }

    // Empty until a file is opened; saveAs reads its text to know whether one was.
    m_opened = label("Label3", QString(), this);
    m_open = button("CmdOpen", QStringLiteral("OPEN"), this);
    m_save = button("CmdSave", QStringLiteral("SAVE"), this);
    m_toMenu = makeToMenuButton(this, QStringLiteral("Command7"));
    for (QPushButton *b : {m_open, m_save, m_toMenu})
        b->setMinimumWidth(96);

    auto *subPageRow = new QHBoxLayout;
    subPageRow->addWidget(m_subPageFrame);
    subPageRow->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(prohibition);
    left->addWidget(pages);
    left->addLayout(subPageRow);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(8);
    columns->addWidget(writeEnable);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_opened, 1);
    bottom->addWidget(m_open);
    bottom->addWidget(m_save);
    bottom->addSpacing(16);
    bottom->addWidget(m_toMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 12);
    layout->addLayout(columns);
    layout->addSpacing(6);
    layout->addLayout(bottom);

    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("MnuFile"));
    const auto action = [file](const char *name, const QString &text) {
        QAction *a = file->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_menuOpen = action("MnuCload", QStringLiteral("Open"));
    m_menuSave = action("MnuCsave", QStringLiteral("Save"));
    m_menuSaveAs = action("MnuCname", QStringLiteral("Save As..."));
    m_menuClear = action("MnuCclr", QStringLiteral("Data Clear"));
    file->addSeparator();
    m_menuEnd = action("MnuCend", QStringLiteral("To Menu"));

    // Every entry box selects its text on focus; the filters and the Enter chain watch keys.
    const QList<QLineEdit *> boxes = findChildren<QLineEdit *>();
    // This runs after every box has been made; a box added later would get neither the
    // select-on-focus nor the Enter handling.
    for (QLineEdit *box : boxes)
        box->installEventFilter(this);
    for (QCheckBox *check : std::as_const(m_pages))
        check->installEventFilter(this);
    m_add->installEventFilter(this);
}

void Cyo_FrmSetCfg::applyLanguage()
{
    const int language = context().selection.Language;
    // applyTexts covers the controls for every language; the menu captions come from
    // SettingEditorTexts only for languages 1 and 2, and any other language keeps the English ones
    // set in buildControls.
    applyTexts(SetSettingEditorTexts(language));
    if (language != 1 && language != 2)
        return;
    const QList<std::pair<QObject *, int>> menu = {
        {menuBar()->findChild<QMenu *>(QStringLiteral("MnuFile")), TxtFileMenu},
        {m_menuOpen, TxtOpen}, {m_menuSave, TxtSave}, {m_menuSaveAs, TxtSaveAs},
        {m_menuClear, TxtDataClear}, {m_menuEnd, TxtToMenu}};
    // The File menu is a QMenu and takes a title; the other entries are QActions and take a text.
    for (const auto &[object, offset] : menu) {
        const QString caption = text(language, SettingEditorTexts, offset);
        if (auto *m = qobject_cast<QMenu *>(object))
            m->setTitle(caption);
        else if (auto *a = qobject_cast<QAction *>(object))
            a->setText(caption);
    }
}

void Cyo_FrmSetCfg::connectControls()
{
    // textChanged fires on setText as well as on typing, so the editor follows both the technician
    // and showEditor.
    connect(m_modelName, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_editor.modelName = t; });
    connect(m_prohibition[0], &QLineEdit::textChanged, this,
            [this](const QString &t) { m_editor.prohibition.page = t; });
    connect(m_prohibition[1], &QLineEdit::textChanged, this,
            [this](const QString &t) { m_editor.prohibition.address = t; });
    connect(m_prohibition[2], &QLineEdit::textChanged, this,
            [this](const QString &t) { m_editor.prohibition.bit = t; });
    for (int i = 0; i < SettingEditor::SubPageValues; ++i) {
        connect(m_subPage[i], &QLineEdit::textChanged, this,
                [this, i](const QString &t) { m_editor.subPage.at(std::size_t(i)) = t; });
    }
    // Any change of the page or address boxes counts, Change filling them included.
    connect(m_entry[0], &QLineEdit::textChanged, this,
            [this](const QString &t) { m_editor.pageTyped(t); });
    connect(m_entry[1], &QLineEdit::textChanged, this,
            [this](const QString &t) { m_editor.addressTyped(t); });

    // A full box moves on to the next one.
    const QList<std::pair<QLineEdit *, QWidget *>> moveOn = {
        {m_prohibition[0], m_prohibition[1]}, {m_prohibition[1], m_prohibition[2]},
        {m_prohibition[2], m_pages.first()}, {m_entry[0], m_entry[1]},
        {m_entry[1], m_entry[2]}, {m_entry[2], m_add}};
    // textEdited fires only on typing, so filling the boxes from the editor or by Change moves no
    // focus. Once a keystroke brings a box to its maxLength, the focus goes on: the bit box, at
    // one character, moves to the first page box.
    for (const auto &[box, next] : moveOn) {
        connect(box, &QLineEdit::textEdited, this, [box, next] {
            if (box->text().size() == box->maxLength())
                next->setFocus();
        });
    }

    for (int box = 0; box < SettingEditor::PageBoxes; ++box) {
        connect(m_pages.at(box), &QCheckBox::toggled, this, [this, box](bool on) {
            // The editor is updated before the frame asks it whether sub pages are in use.
            m_editor.pages.at(std::size_t(box)) = on;
            updateSubPageFrame();
        });
    }

    connect(m_add, &QPushButton::clicked, this, &Cyo_FrmSetCfg::add);
    connect(m_change, &QPushButton::clicked, this, &Cyo_FrmSetCfg::change);
    // A double click on an entry works like Change, on the entry clicked.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &Cyo_FrmSetCfg::change);
    connect(m_delete, &QPushButton::clicked, this, &Cyo_FrmSetCfg::remove);
    connect(m_open, &QPushButton::clicked, this, &Cyo_FrmSetCfg::open);
    connect(m_save, &QPushButton::clicked, this, &Cyo_FrmSetCfg::saveButton);
    connect(m_menuOpen, &QAction::triggered, this, &Cyo_FrmSetCfg::open);
    connect(m_menuSave, &QAction::triggered, this, &Cyo_FrmSetCfg::menuSave);
    connect(m_menuSaveAs, &QAction::triggered, this, &Cyo_FrmSetCfg::menuSaveAs);
    connect(m_menuClear, &QAction::triggered, this, &Cyo_FrmSetCfg::dataClear);
    connect(m_menuEnd, &QAction::triggered, this, &FunctionScreen::leaveToMenu);
}

void Cyo_FrmSetCfg::showEditor()
{
    m_modelName->setText(m_editor.modelName);
    m_prohibition[0]->setText(m_editor.prohibition.page);
    m_prohibition[1]->setText(m_editor.prohibition.address);
    m_prohibition[2]->setText(m_editor.prohibition.bit);
    // setChecked emits toggled only when the state changes, so updateSubPageFrame is called once
    // more at the end.
    for (int box = 0; box < SettingEditor::PageBoxes; ++box)
        m_pages.at(box)->setChecked(m_editor.pages.at(std::size_t(box)));
    for (int i = 0; i < SettingEditor::SubPageValues; ++i)
        m_subPage[i]->setText(m_editor.subPage.at(std::size_t(i)));
    showEntries();
    updateSubPageFrame();
}

void Cyo_FrmSetCfg::showEntries()
{
    m_list->clear();
    for (const WriteEnableEntry &e : m_editor.entries())
        m_list->addItem(e.text());
}

void Cyo_FrmSetCfg::updateSubPageFrame()
{
    m_subPageFrame->setVisible(m_editor.usesSubPages());
}

// The Enter chain: model name, prohibition page, address and bit, then the first page box; entry
// page, address and data, then Add. Any other widget gets nullptr, and its Enter goes on to the
// base filter.
QWidget *Cyo_FrmSetCfg::nextOnEnter(QObject *box) const
{
    if (box == m_modelName)
        return m_prohibition[0];
    if (box == m_prohibition[0])
        return m_prohibition[1];
    if (box == m_prohibition[1])
        return m_prohibition[2];
    if (box == m_prohibition[2])
        return m_pages.first();
    if (box == m_entry[0])
        return m_entry[1];
    if (box == m_entry[1])
        return m_entry[2];
    if (box == m_entry[2])
        return m_add;
    return nullptr;
}

bool Cyo_FrmSetCfg::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // After the click that gave the focus has placed the caret.
        if (box)
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    case QEvent::FocusOut:
        // The two-digit boxes of address and data and the prohibition address: a "7" left there
        // becomes "07".
        if (box == m_entry[1] || box == m_entry[2] || box == m_prohibition[1])
            padOnLeaving(box);
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter with Shift, Ctrl or another modifier is not taken here.
        if (isEnter(key) && key->modifiers() == Qt::NoModifier) {
            if (auto *check = qobject_cast<QCheckBox *>(watched)) {
                // Enter on a page box ticks or unticks it instead of moving on.
                check->toggle();
                return true;
            }
            // The end of the chain: Enter on Add adds (no default button, so Enter in any
            // other box adds nothing).
            if (watched == m_add) {
                m_add->click();
                return true;
            }
            if (QWidget *next = nextOnEnter(watched)) {
                next->setFocus();
                return true;
            }
            // Enter on a box outside the chain falls through to the base filter.
            break;
        }
        // The sub page boxes take hex digits only and beep at anything else.
        const bool subPageBox = std::find(std::begin(m_subPage), std::end(m_subPage), box)
                                != std::end(m_subPage);
        const QString typed = key->text();
        // Ctrl and Alt combinations, and keys whose text is empty or not printable such as
        // Backspace and the arrows, pass. One printable character for which hexDigitValue gives a
        // negative is eaten with a beep.
        if (subPageBox && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && typed.size() == 1 && typed.at(0).isPrint() && hexDigitValue(typed.at(0)) < 0) {
            context().messages().beep();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Everything not eaten above goes on to FunctionScreen's filter.
    return FunctionScreen::eventFilter(watched, event);
}

void Cyo_FrmSetCfg::add()
{
    // Guarded only beeps and keeps the boxes; Refused explains and returns to the page box with
    // the boxes as typed; only Added empties them and redraws the list.
    switch (m_editor.add(m_entry[0]->text(), m_entry[1]->text(), m_entry[2]->text())) {
    case SettingEditor::AddOutcome::Guarded:
        context().messages().beep();
        return;
    case SettingEditor::AddOutcome::Refused:
        context().messages().message(MsgSettingFile(context().selection.Language, 13),
                                     programTitle(), MsgIcon::Exclamation);
        m_entry[0]->setFocus();
        return;
    case SettingEditor::AddOutcome::Added:
        break;
    }
    for (QLineEdit *box : m_entry)
        box->clear();
    showEntries();
    m_entry[0]->setFocus();
}

void Cyo_FrmSetCfg::change()
{
    // A row counts only while an item is selected; currentRow can name a row with nothing
    // selected, and that gives -1 and the select-first message.
    const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
    const std::optional<WriteEnableEntry> entry = m_editor.take(row);
    if (!entry) {
        context().messages().message(settingSelectToChangeText(context().selection.Language),
                                     programTitle(), MsgIcon::Exclamation);
        return;
    }
    // The page box takes one character, so only the first character of the entry's page is put
    // back.
    m_entry[0]->setText(entry->page.left(1));
    m_entry[1]->setText(entry->address);
    m_entry[2]->setText(entry->data);
    // The list is redrawn from the editor after the take, so it shows what the take left.
    showEntries();
    m_entry[0]->setFocus();
}

void Cyo_FrmSetCfg::remove()
{
    // The same row rule as change(): nothing selected gives -1.
    const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
    if (!m_editor.remove(row)) {
        context().messages().message(settingSelectToDeleteText(context().selection.Language),
                                     programTitle(), MsgIcon::Exclamation);
        return;
    }
    showEntries();
    m_entry[0]->setFocus();
}

bool Cyo_FrmSetCfg::checked()
{
    const std::optional<SettingProblem> problem = m_editor.check();
    // The check gave one-digit values their leading "0".
    m_prohibition[1]->setText(m_editor.prohibition.address);
    for (int i = 0; i < SettingEditor::SubPageValues; ++i)
        m_subPage[i]->setText(m_editor.subPage.at(std::size_t(i)));
    // The boxes were refreshed whether or not a problem was found; with one, its message is shown
    // and the focus goes to the field it names.
    if (!problem)
        return true;
    context().messages().message(problem->text, problem->title, problem->icon);
    focusField(problem->focus, problem->subPageBox);
    return false;
}

void Cyo_FrmSetCfg::focusField(SettingField field, int subPageBox)
{
    switch (field) {
    case SettingField::ModelName: m_modelName->setFocus(); break;
    case SettingField::FirstPageBox: m_pages.first()->setFocus(); break;
    case SettingField::WriteEnablePage: m_entry[0]->setFocus(); break;
    // subPageBox is read only for a sub page problem.
    case SettingField::SubPage: m_subPage[subPageBox]->setFocus(); break;
    }
}

bool Cyo_FrmSetCfg::saveAs()
{
    // Tells the save dialog whether a file was opened, from Label3 holding text.
    return Cyo_FrmSetDir2::run(context(), m_editor, !m_opened->text().isEmpty(), this);
}

void Cyo_FrmSetCfg::menuSave()
{
    // Nothing is saved from a setting that fails the check.
    if (!checked())
        return;
    // With no save path yet, Save works as Save As.
    if (m_editor.savePath().isEmpty()) {
        saveAs();
        return;
    }
    const int language = context().selection.Language;
    MessageService &messages = context().messages();
    // announceRamPages runs before the write, whether or not the write then succeeds.
    announceRamPages(messages, m_editor.setting());
    const Result<void> saved = m_editor.save();
    if (saved)
        messages.message(MsgSettingFile(language, 1), programTitle(), MsgIcon::Information);
    else
        showFailure(messages, MsgSettingFile(language, 7), saved.error(), MsgIcon::Critical);
}

void Cyo_FrmSetCfg::menuSaveAs()
{
    if (checked())
        saveAs();
}

void Cyo_FrmSetCfg::saveButton()
{
    // The SAVE button always asks for a name and place, like Save As.
    menuSaveAs();
}

void Cyo_FrmSetCfg::open()
{
    const int language = context().selection.Language;
    MessageService &messages = context().messages();
    // Only an editor whose anyNormalPage() is true offers to save before opening.
    if (m_editor.anyNormalPage()) {
        switch (messages.message(MsgConfirm(language, 2), programTitle(), MsgIcon::Exclamation,
                                 MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            // What does not pass the checks is not saved; the engineer mends it first. A
            // cancelled or failed save keeps what was typed: the file would replace it.
            if (!checked() || !saveAs())
                return;
            break;
        case MsgResult::No:
            break;
        default:
            // Cancel, or closing the question box, abandons the open.
            return;
        }
    }
    FileRequest request;
    request.title = text(language, SettingEditorTexts, TxtOpen);
    request.folder = context().modelRoot();
    request.filter = QStringLiteral("cfg File (*.cfg)");
    const QString path = messages.openFileName(request);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;

    setWaitCursor(true);
    const Result<QStringList> opened = m_editor.open(path);
    setWaitCursor(false);
    // On a failed open only the message is shown; the controls are not redrawn from the editor.
    if (!opened) {
        messages.message(opened.error().text, programTitle(), MsgIcon::Critical);
        return;
    }
    // The entry boxes are not part of the editor, so they are emptied by hand before showEditor.
    for (QLineEdit *box : m_entry)
        box->clear();
    showEditor();
    // Label3 now names the opened setting, which saveAs later takes as a sign that a file was
    // opened.
    m_opened->setText(settingOpenedLabelText(language, m_editor.system,
                                             m_editor.opened()->destination));
    // A save writes only what the editor holds: the engineer learns now what that leaves out.
    if (!opened->isEmpty()) {
        messages.message(QStringLiteral("Not everything in the file was taken; a save leaves "
                                        "it out:\n")
                             + opened->join(QLatin1Char('\n')),
                         programTitle(), MsgIcon::Exclamation);
    }
    m_modelName->setFocus();
}

void Cyo_FrmSetCfg::dataClear()
{
    m_editor.clear();
    // As in open(), the entry boxes are emptied by hand, since showEditor does not touch them.
    for (QLineEdit *box : m_entry)
        box->clear();
    showEditor();
    m_modelName->setFocus();
}

void Cyo_FrmSetCfg::closeEvent(QCloseEvent *event)
{
    // When ended() is true the screen closes without the question; otherwise an editor whose
    // anyNormalPage() is true asks Yes, No or Cancel.
    if (!ended() && m_editor.anyNormalPage()) {
        const MsgResult answer = context().messages().message(
            settingSaveBeforeLeavingText(context().selection.Language), programTitle(),
            MsgIcon::Question, MsgButtons::YesNoCancel);
        // Yes leaves only once the files are written; Cancel, a refusal or a failed save
        // keep the editor with what was entered.
        const bool leave = answer == MsgResult::No
                           || (answer == MsgResult::Yes && checked() && saveAs());
        // The check and the save run only on Yes, and the save only once the check has passed.
        if (!leave) {
            event->ignore();
            return;
        }
    }
    FunctionScreen::closeEvent(event);
}

} // namespace tavrel
