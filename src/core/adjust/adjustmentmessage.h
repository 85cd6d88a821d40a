#pragma once

#include "core/app/messageservice.h"

#include <QString>
#include <QStringList>

namespace tavrel {

struct AdjustmentResult;

/// The message that ends an adjustment run, worked out from its result by whoever ran it
/// (the run screen, tavrelctl), so that they never differ: "Data is not set.", "     Execution
/// End" titled with the sequence's title, the NG message, or "        Stop". A failed run's
/// message names the failure: the NG message of its step (when it has one), why it failed,
/// then what the clean-up did. A camcorder the clean-up may have left unsafe is said in the
/// message of every end.
struct AdjustmentMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    /// What the clean-up did when it left the camcorder safe after NG or Stop. The screen
    /// shows the end alone; a terminal prints these lines before the message, in the order
    /// they happened.
    QStringList terminalLines;
};

/// title: the sequence's button title; language: 1 Japanese, 2 English.
AdjustmentMessage adjustmentMessage(const AdjustmentResult &result, const QString &title,
                                    int language);

} // namespace tavrel
