/*
 * Base for the function screens. It paints the group colour, owns the screen's run host and its
 * unit-open flag, and routes every way out (To Menu, the close box, done) into one end(). end()
 * calls ending(), drops the hourglass, closes the unit and emits returnedToMenu. Each exit is
 * refused while running() is true.
 */
#include "gui/widgets/functionscreen.h"

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "gui/app/screentextapplier.h"
#include "gui/app/unitopenfailure.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>

namespace tavrel {

// m_runHost is declared last, so it is built after the other members. Only a valid colour changes
// the palette; Plain keeps the system look.
FunctionScreen::FunctionScreen(AppContext &ctx, ScreenGroup group, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_group(group), m_runHost(ctx, *this)
{
    const QColor color = groupColor(group);
    if (color.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, color);
        setPalette(pal);
        setAutoFillBackground(true);
    }
}

FunctionScreen::~FunctionScreen()
{
    // Destroyed without being left (its owner went first): the unit is not left open.
    closeUnit();
}

QColor FunctionScreen::groupColor(ScreenGroup group)
{
    switch (group) {
    case ScreenGroup::Function: return QColor(192, 255, 192);
    case ScreenGroup::Adjustment: return QColor(255, 224, 192);
    case ScreenGroup::Menu: return QColor(192, 192, 255);
    case ScreenGroup::Plain: break;
    }
    return {};
}

QPushButton *FunctionScreen::makeToMenuButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(QStringLiteral("To Menu"), parent);
    button->setObjectName(objectName);
    button->setToolTip(QString::fromLatin1(ToMenuToolTip));
    button->setAutoDefault(false);
    // The click always goes to this screen's leaveToMenu, whatever parent the button is given.
    connect(button, &QPushButton::clicked, this, &FunctionScreen::leaveToMenu);
    return button;
}

void FunctionScreen::leaveToMenu()
{
    // mayLeave is asked only on this path. close() then goes through closeEvent to end().
    if (!running() && mayLeave())
        close();
}

QMenuBar *FunctionScreen::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setObjectName(QStringLiteral("MenuBar"));
        if (layout())
            layout()->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

QStringList FunctionScreen::applyTexts(const QList<ScreenCaption> &captions)
{
    return applyScreenTexts(this, captions);
}

VornResult FunctionScreen::openUnit()
{
    const CurrentSelection &sel = m_ctx.selection;
    const Result<void> opened =
        openUnitOrSayWhy(m_ctx.messages(), m_ctx.unit(), sel.PortAddress, sel.Language);
    // m_unitOpen is set only on success, so closeUnit and end close only a unit this screen
    // opened.
    if (!opened)
        return VornResult(opened.engineCode());
    m_unitOpen = true;
    return 0;
}

void FunctionScreen::closeUnit()
{
    if (!m_unitOpen)
        return;
    // The flag is cleared before Vorn_Close, so a second call, such as the destructor's after
    // end(), returns early.
    m_unitOpen = false;
    m_ctx.unit().Vorn_Close();
}

void FunctionScreen::setWaitCursor(bool on)
{
    // Switching on while the hourglass is shown does nothing, so on and off do not stack.
    if (on && !m_waitCursor)
        m_waitCursor.emplace();
    else if (!on)
        m_waitCursor.reset();
}

void FunctionScreen::keyPressEvent(QKeyEvent *event)
{
    // An unmodified Escape asks the run host to stop and is consumed, so QDialog never rejects the
    // screen. With setEscapeLeaves or a modifier, QDialog's own handling applies.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && !m_escapeLeaves) {
        m_runHost.requestStop();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FunctionScreen::done(int result)
{
    // A run ends first: it leaves the camcorder safe.
    if (running())
        return;
    end();
    QDialog::done(result);
}

void FunctionScreen::closeEvent(QCloseEvent *event)
{
    if (running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event); // a shown dialog is rejected: done() ends the screen
    // If done() already ended the screen, m_ended makes this call do nothing; otherwise it ends
    // the screen here.
    if (event->isAccepted())
        end();
}

void FunctionScreen::end()
{
    // Guards the single end, whichever exit or combination of exits gets here first.
    if (m_ended)
        return;
    m_ended = true;
    ending();
    setWaitCursor(false);
    closeUnit();
    emit returnedToMenu();
}

} // namespace tavrel
