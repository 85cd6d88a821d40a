#pragma once

#include "core/adjust/expressionerror.h"
#include "core/app/messageservice.h"

#include <QString>

#include <optional>

namespace tavrel {

/// One message box for the technician, as the expression chain words it.
struct ExpressionMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;

    bool operator==(const ExpressionMessage &) const = default;
};

/// The message an error shows; nullopt for the errors that fail silently (a failed camcorder
/// read, a value outside 32 bits) and for None.
std::optional<ExpressionMessage> expressionMessage(ExpressionError error);

/// The answer of the format check when the expression's shape is right.
ExpressionMessage formatOkMessage();

} // namespace tavrel
