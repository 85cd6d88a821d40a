/*
 * Puts caption lists on screens. Each caption whose form matches the screen's name either becomes
 * the window title or goes to a child found by object name. setCaption chooses the setter by the
 * object's Qt type. Problems are collected as lines, logged under the tavrel.screentexts category
 * and returned.
 */
#include "gui/app/screentextapplier.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QWidget>

namespace tavrel {

namespace {

Q_LOGGING_CATEGORY(lcScreenTexts, "tavrel.screentexts")

QString formName(const QWidget *screen)
{
    if (!screen->objectName().isEmpty())
        return screen->objectName();
    const QString className = QString::fromLatin1(screen->metaObject()->className());
    // Without an objectName, the class name's last "::" section is used: "tavrel::Cyo_FrmMain"
    // gives "Cyo_FrmMain".
    return className.section(QStringLiteral("::"), -1);
}

} // namespace

bool setCaption(QObject *object, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(object)) {
        action->setText(text);
    } else if (auto *menu = qobject_cast<QMenu *>(object)) {
        menu->setTitle(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
        group->setTitle(text);
    } else if (auto *label = qobject_cast<QLabel *>(object)) {
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
        button->setText(text);
    } else {
        // Any other kind, such as a line edit, reports false so the caller can list it.
        return false;
    }
    return true;
}

QStringList applyScreenTexts(QWidget *screen, const QList<ScreenCaption> &captions)
{
    QStringList problems;
    if (!screen)
        return {QStringLiteral("no screen")};
    const QString form = formName(screen);
    bool any = false;
    for (const ScreenCaption &c : captions) {
        if (c.form != form)
            continue;
        any = true;
        if (c.control.isEmpty()) {
            screen->setWindowTitle(c.text);
            continue;
        }
        const QString name = c.objectName();
        // findChild searches all descendants recursively and returns the first object with the
        // name, so of two controls with the same name only one gets the text.
        QObject *target = screen->findChild<QObject *>(name);
        if (!target)
            problems << QStringLiteral("%1: no control %2").arg(form, name);
        else if (!setCaption(target, c.text))
            problems << QStringLiteral("%1: %2 (%3) has no caption")
                            .arg(form, name,
                                 QString::fromLatin1(target->metaObject()->className()));
    }
    // Reported only when the list held captions for other screens; an empty list gives no problem.
    if (!any && !captions.isEmpty())
        problems << QStringLiteral("%1: no captions for this screen").arg(form);
    for (const QString &p : std::as_const(problems))
        qCWarning(lcScreenTexts) << p;
    return problems;
}

} // namespace tavrel
