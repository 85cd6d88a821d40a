/*
 * Shows expression-chain messages through the message service, each as an OK box with its own
 * text, title and icon.
 */
#include "gui/adjust/expressionmessagebox.h"

#include "core/app/messageservice.h"

namespace tavrel {

void showExpressionMessage(MessageService &messages, const ExpressionMessage &message)
{
    messages.message(message.text, message.title, message.icon, MsgButtons::Ok);
}

void showExpressionMessages(MessageService &messages, const QList<ExpressionMessage> &list)
{
    // Messages are shown in list order; an empty list shows no box.
    for (const ExpressionMessage &message : list)
        showExpressionMessage(messages, message);
}

} // namespace tavrel
