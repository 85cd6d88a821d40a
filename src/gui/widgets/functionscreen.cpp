#include "gui/widgets/functionscreen.h"

#include "core/app/appcontext.h"
#include "core/app/currentselection.h"
#include "core/unit/unitproblem.h"
#include "gui/app/screentextapplier.h"

#include <QCloseEvent>
#include <QPalette>
#include <QPushButton>

namespace tavrel {

FunctionScreen::FunctionScreen(AppContext &ctx, ScreenGroup group, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_group(group)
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
    connect(button, &QPushButton::clicked, this, [this] {
        if (mayLeave())
            close();
    });
    return button;
}

QStringList FunctionScreen::applyTexts(const QList<ScreenCaption> &captions)
{
    return applyScreenTexts(this, captions);
}

VornResult FunctionScreen::openUnit()
{
    const CurrentSelection &sel = m_ctx.selection;
    const VornResult opened = m_ctx.unit().Vorn_Open(portAddressValue(sel.PortAddress));
    if (opened < 0) {
        ShowUnitOpenError(m_ctx.messages(), m_ctx.unit(), sel.Language, opened);
        return opened;
    }
    m_unitOpen = true;
    return 0;
}

void FunctionScreen::closeUnit()
{
    if (!m_unitOpen)
        return;
    m_unitOpen = false;
    m_ctx.unit().Vorn_Close();
}

void FunctionScreen::done(int result)
{
    end();
    QDialog::done(result);
}

void FunctionScreen::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event); // a shown dialog is rejected: done() ends the screen
    if (event->isAccepted())
        end();
}

void FunctionScreen::end()
{
    if (m_ended)
        return;
    m_ended = true;
    ending();
    closeUnit();
    emit returnedToMenu();
}

} // namespace tavrel
