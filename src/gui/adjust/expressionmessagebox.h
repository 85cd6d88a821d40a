#pragma once

#include "core/adjust/expressionmessage.h"

#include <QList>

namespace tavrel {

class MessageService;

/// Shows one message of the expression chain with an OK button.
void showExpressionMessage(MessageService &messages, const ExpressionMessage &message);

/// Shows the messages an expression check or an evaluated Calcu returned, in order.
void showExpressionMessages(MessageService &messages, const QList<ExpressionMessage> &list);

} // namespace tavrel
