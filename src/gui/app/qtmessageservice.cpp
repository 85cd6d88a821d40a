/*
 * Implements the message service with Qt dialogs, each parented through dialogParent. message()
 * turns the service's icon and button sets into QMessageBox values, runs the box and maps the
 * clicked button back. When no standard button was clicked, it falls back to escapeResult. The
 * file dialogs share runFileDialog, which builds the start path and a default suffix from the
 * request. customBox beeps, then hands its fields to frmMsgBox.
 */
#include "gui/app/qtmessageservice.h"

#include "gui/app/frmmsgbox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QRegularExpression>

namespace tavrel {

namespace {

QString shownTitle(const QString &title)
{
    // An empty title becomes programTitle(); any other text, even spaces, is shown as it is.
    return title.isEmpty() ? programTitle() : title;
}

QString startPath(const FileRequest &request)
{
    // With only one of the two parts given, that part is the start path. With both, "C:/data" and
    // "a.dat" join to "C:/data/a.dat"; QDir::filePath keeps an absolute file name unchanged.
    if (request.folder.isEmpty())
        return request.fileName;
    if (request.fileName.isEmpty())
        return request.folder;
    return QDir(request.folder).filePath(request.fileName);
}

QString runFileDialog(QWidget *parent, const FileRequest &request, bool save)
{
    QFileDialog dialog(parent, shownTitle(request.title), startPath(request), request.filter);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The screens ask "Can I overwrite?" themselves where it matters.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(QtMessageService::defaultSuffix(request.filter));
    // A cancelled dialog, or an accepted one with no selection, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QtMessageService::QtMessageService(QWidget *parent) : m_parent(parent) {}

QWidget *QtMessageService::dialogParent() const
{
    // QPointer becomes null once the given parent is deleted. The service then falls back to the
    // active modal widget, then the active window. All three may be null, which leaves the dialog
    // without a parent.
    if (!m_parent.isNull())
        return m_parent;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon QtMessageService::qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    // None and any value outside the enum give NoIcon.
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtMessageService::qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only for a value outside the enum: a plain OK box.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton QtMessageService::defaultButton(MsgButtons buttons)
{
    // As on the old platform, the first button of the set is the default.
    switch (buttons) {
    case MsgButtons::Ok: case MsgButtons::OkCancel: return QMessageBox::Ok;
    case MsgButtons::YesNo: case MsgButtons::YesNoCancel: return QMessageBox::Yes;
    case MsgButtons::RetryCancel: return QMessageBox::Retry;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

MsgResult QtMessageService::escapeResult(MsgButtons buttons)
{
    // An OK-only box answers Ok, YesNo answers No and AbortRetryIgnore answers Abort. Every set
    // that contains Cancel answers Cancel.
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::OkCancel: case MsgButtons::YesNoCancel: case MsgButtons::RetryCancel:
        break;
    }
    return MsgResult::Cancel;
}

QString QtMessageService::iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QStringLiteral("Critical");
    case MsgIcon::Question: return QStringLiteral("Question");
    case MsgIcon::Exclamation: return QStringLiteral("Exclamation");
    case MsgIcon::Information: return QStringLiteral("Information");
    case MsgIcon::None: break;
    }
    return QString();
}

QString QtMessageService::defaultSuffix(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // The first "*.ext" in the filter wins and is lowercased: "Page data (*.DAT);;All (*.*)" gives
    // "dat". "*.*" alone does not match, because "*" is outside the character class, so no suffix
    // is added.
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

MsgResult QtMessageService::message(const QString &text, const QString &title, MsgIcon icon,
                                    MsgButtons buttons)
{
    QMessageBox box(qtIcon(icon), shownTitle(title), text, qtButtons(buttons), dialogParent());
    box.setDefaultButton(defaultButton(buttons));
    box.exec();
    // standardButton gives NoButton when no standard button was clicked, which falls through to
    // escapeResult.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default: break;
    }
    return escapeResult(buttons);
}

void QtMessageService::beep()
{
    QApplication::beep();
}

int QtMessageService::customBox(const CustomBox &box)
{
    // frmMsgBox is filled through its public fields before ShowBox, whose result is returned
    // unchanged.
    frmMsgBox form(dialogParent());
    form.MsgText = box.text;
    form.Title = box.title;
    form.Buttons = box.buttons;
    form.Default = box.defaultButton;
    form.Cancel = box.cancelButton;
    form.MsgIcon = iconName(box.icon);
    // Qt has a single system sound; every icon type beeps with it.
    beep();
    return form.ShowBox();
}

std::optional<QString> QtMessageService::inputBox(const QString &prompt, const QString &title,
                                                  const QString &defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(shownTitle(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    // Cancel gives nullopt, so an accepted empty text is told apart from a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtMessageService::openFileName(const FileRequest &request)
{
    return runFileDialog(dialogParent(), request, false);
}

QString QtMessageService::saveFileName(const FileRequest &request)
{
    return runFileDialog(dialogParent(), request, true);
}

QString QtMessageService::folderName(const QString &title, const QString &startFolder)
{
    // A cancelled folder dialog gives an empty string.
    return QFileDialog::getExistingDirectory(dialogParent(), shownTitle(title), startFolder);
}

} // namespace tavrel
