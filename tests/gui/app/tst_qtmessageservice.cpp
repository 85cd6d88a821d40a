/*
 * Tests QtMessageService, which answers the program's message, custom box, input and file requests
 * with Qt dialogs. Each service call blocks in a modal dialog, so the test arms whenModal first;
 * it waits for the dialog to become active, reads what the dialog shows and answers it by key or
 * button, after which the service call returns the answer being compared. The last test checks how
 * the default file suffix is taken from a filter string.
 */
#include "gui/app/frmmsgbox.h"
#include "gui/app/qtmessageservice.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace tavrel;

// Needed so these enums can be columns of QTest data tables and read back with QFETCH.
Q_DECLARE_METATYPE(tavrel::MsgIcon)
Q_DECLARE_METATYPE(tavrel::MsgButtons)
Q_DECLARE_METATYPE(tavrel::MsgResult)

namespace {

/// Runs action on the first modal dialog of type T once it is active; a dialog the action
/// left open is hidden after a while so a failing test ends.
template <typename T>
void whenModal(const std::function<void(T *)> &action)
{
    // No parent: it deletes itself once it has found the dialog.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        // Only the active modal widget of type T counts; isActiveWindow makes the action wait
        // until the dialog can take the keys it sends.
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        // Fallback: hiding the dialog ends the service's blocking call even if action left it
        // open; bound to dialog, this timer is dropped if the dialog is destroyed first.
        QTimer::singleShot(5000, dialog, [dialog] { dialog->hide(); });
        action(dialog);
    });
    // Polls every 5 ms, so whenModal must be called before the blocking service call starts.
    poll->start(5);
}

/// Types a name into a file dialog's name box, as the technician does.
void typeFileName(QFileDialog *dialog, const QString &name)
{
    // Relies on a widget file dialog whose name box is a child line edit with this object name;
    // without it the QVERIFY fails.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    edit->clear();
    QTest::keyClicks(edit, name);
}

} // namespace

class TestQtMessageService : public QObject {
    Q_OBJECT

private slots:
    void messageBoxShowsIconButtonsAndAnswers_data();
    void messageBoxShowsIconButtonsAndAnswers();
    void customBoxIsTheProgramsOwnBox();
    void inputBoxAnswersTextOrNothing();
    void saveDialogAddsTheFilterExtension();
    void openDialogTakesAnExistingFile();
    void defaultSuffixFromFilter_data();
    void defaultSuffixFromFilter();
};

void TestQtMessageService::messageBoxShowsIconButtonsAndAnswers_data()
{
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<int>("qtButtons");
    QTest::addColumn<MsgResult>("result");

    using B = QMessageBox;
    // Each row maps the program's icon and buttons to QMessageBox ones and the key or button
    // pressed to the answer: Enter takes the default, Yes in the three-button row, and Escape
    // gives Cancel.
    QTest::newRow("ok, Enter") << MsgIcon::None << MsgButtons::Ok << "Enter" << int(B::NoIcon)
                               << int(B::Ok) << MsgResult::Ok;
    QTest::newRow("ok/cancel, Escape")
        << MsgIcon::Exclamation << MsgButtons::OkCancel << "Escape" << int(B::Warning)
        << int(B::Ok | B::Cancel) << MsgResult::Cancel;
    QTest::newRow("yes/no, No") << MsgIcon::Question << MsgButtons::YesNo << "No"
                                << int(B::Question) << int(B::Yes | B::No) << MsgResult::No;
    QTest::newRow("yes/no/cancel, Enter")
        << MsgIcon::Question << MsgButtons::YesNoCancel << "Enter" << int(B::Question)
        << int(B::Yes | B::No | B::Cancel) << MsgResult::Yes;
    QTest::newRow("retry/cancel, Retry")
        << MsgIcon::Critical << MsgButtons::RetryCancel << "Retry" << int(B::Critical)
        << int(B::Retry | B::Cancel) << MsgResult::Retry;
    QTest::newRow("abort/retry/ignore, Ignore")
        << MsgIcon::Information << MsgButtons::AbortRetryIgnore << "Ignore"
        << int(B::Information) << int(B::Abort | B::Retry | B::Ignore) << MsgResult::Ignore;
}

void TestQtMessageService::messageBoxShowsIconButtonsAndAnswers()
{
    QFETCH(MsgIcon, icon);
    QFETCH(MsgButtons, buttons);
    QFETCH(QString, press);
    QFETCH(int, qtIcon);
    QFETCH(int, qtButtons);
    QFETCH(MsgResult, result);

    QtMessageService service;
    QString title;
    QString text;
    int shownIcon = -1;
    int shownButtons = -1;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        shownIcon = box->icon();
        shownButtons = int(box->standardButtons());
        if (press == QLatin1String("Enter"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        else if (press == QLatin1String("Escape"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        else
            box->button(press == QLatin1String("No") ? QMessageBox::No
                        : press == QLatin1String("Retry") ? QMessageBox::Retry
                                                          : QMessageBox::Ignore)->click();
    });
    // With an empty second argument the box is titled Tavrel.
    QCOMPARE(service.message(QStringLiteral("Can I overwrite?"), QString(), icon, buttons),
             result);
    QCOMPARE(title, QStringLiteral("Tavrel"));
    QCOMPARE(text, QStringLiteral("Can I overwrite?"));
    QCOMPARE(shownIcon, qtIcon);
    QCOMPARE(shownButtons, qtButtons);
}

void TestQtMessageService::customBoxIsTheProgramsOwnBox()
{
    QtMessageService service;
    CustomBox request;
    request.text = QStringLiteral("Press OK when the picture is right.");
    request.title = QStringLiteral("Key input");
    request.buttons = {QStringLiteral("OK"), QStringLiteral("NG"), QStringLiteral("STOP")};
    // Escape answers with button index 1, NG, the one marked as cancel.
    request.cancelButton = 1;
    request.icon = MsgIcon::Information;
    QString title;
    QString text;
    bool iconShown = false;
    whenModal<frmMsgBox>([&](frmMsgBox *box) {
        title = box->windowTitle();
        text = box->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        // An Information icon makes Picture1 visible.
        iconShown = box->findChild<QLabel *>(QStringLiteral("Picture1"))->isVisible();
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    // customBox returns the index of the answering button.
    QCOMPARE(service.customBox(request), 1);
    QCOMPARE(title, request.title);
    QCOMPARE(text, request.text);
    QVERIFY(iconShown);
}

void TestQtMessageService::inputBoxAnswersTextOrNothing()
{
    QtMessageService service;
    QString label;
    whenModal<QInputDialog>([&](QInputDialog *dialog) {
        label = dialog->labelText();
        // The third argument of inputBox prefills the text box.
        QCOMPARE(dialog->textValue(), QStringLiteral("KQZ"));
        dialog->setTextValue(QStringLiteral("KQZ-WE9"));
        dialog->accept();
    });
    QCOMPARE(service.inputBox(QStringLiteral("Input the model name."), QString(),
                              QStringLiteral("KQZ")),
             std::optional<QString>(QStringLiteral("KQZ-WE9")));
    QCOMPARE(label, QStringLiteral("Input the model name."));

    whenModal<QInputDialog>([](QInputDialog *dialog) {
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    // Escape cancels, and a cancel comes back as nullopt.
    QCOMPARE(service.inputBox(QStringLiteral("Title of new file"), QString()), std::nullopt);

    // An empty answer is an answer, not a cancel.
    whenModal<QInputDialog>([](QInputDialog *dialog) { dialog->accept(); });
    QCOMPARE(service.inputBox(QStringLiteral("Title of new file"), QString()),
             std::optional<QString>(QString()));
}

void TestQtMessageService::saveDialogAddsTheFilterExtension()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("old.pri")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QtMessageService service;
    // Title, folder, default name and filter, in that order.
    FileRequest request{QStringLiteral("Save"), dir.path(), QString(),
                        QStringLiteral("PriSet (*.pri)")};
    whenModal<QFileDialog>([](QFileDialog *dialog) {
        // The name is typed without an extension; the filter's pri is added to it.
        typeFileName(dialog, QStringLiteral("preset"));
        // Invoked through the meta-object because QFileDialog::accept is protected; its accept
        // takes the typed name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(service.saveFileName(request), dir.filePath(QStringLiteral("preset.pri")));

    // Choosing an existing file is not questioned here: the screens ask themselves.
    whenModal<QFileDialog>([](QFileDialog *dialog) {
        typeFileName(dialog, QStringLiteral("old.pri"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The existing file comes back without any prompt from the service.
    QCOMPARE(service.saveFileName(request), dir.filePath(QStringLiteral("old.pri")));

    whenModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    // Rejecting gives an empty string.
    QCOMPARE(service.saveFileName(request), QString());
}

void TestQtMessageService::openDialogTakesAnExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("KQZ.adb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QtMessageService service;
    FileRequest request{QStringLiteral("The data base open."), dir.path(),
                        QStringLiteral("KQZ.adb"), QStringLiteral("Tavrel AutoTest (*.adb)")};
    QString title;
    whenModal<QFileDialog>([&title](QFileDialog *dialog) {
        title = dialog->windowTitle();
        // ExistingFile mode only accepts a file that is present.
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(service.openFileName(request), dir.filePath(QStringLiteral("KQZ.adb")));
    QCOMPARE(title, request.title);
}

void TestQtMessageService::defaultSuffixFromFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    // The suffix is the first pattern's extension in lower case; a bare * or an empty filter gives
    // no suffix.
    QTest::newRow("one") << "PriSet(*.pri)" << "pri";
    QTest::newRow("upper case") << "PriSet(*.Pri)" << "pri";
    QTest::newRow("first of several") << "PriSet (*.pri);;CamData (*.dat)" << "pri";
    QTest::newRow("any file") << "All files (*)" << "";
    QTest::newRow("none") << "" << "";
}

void TestQtMessageService::defaultSuffixFromFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(QtMessageService::defaultSuffix(filter), suffix);
}

QTEST_MAIN(TestQtMessageService)
#include "tst_qtmessageservice.moc"
