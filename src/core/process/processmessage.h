#pragma once

#include "core/app/messageservice.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel {

struct ProcessResult;

/// One box of a process run's end, in the order shown.
struct ProcessMessageBox {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
};

/// The messages that end a process run, worked out from its result by whoever ran it (the
/// execution screen, tavrelctl), so that they never differ.
struct ProcessMessage {
    /// "電源をいれてください。" when the unit did not open, or "        Stop" after a stop
    /// during a hold; then always "     Execution End" titled with the button. A failed run
    /// names why under the end's words, and a camcorder the clean-up may have left unsafe is
    /// said there on every end.
    QList<ProcessMessageBox> boxes;
    /// What the clean-up did when it left the camcorder safe. The screen shows the boxes
    /// alone; a terminal prints these lines before them, in the order they happened.
    QStringList terminalLines;
};

/// title: the button's title.
ProcessMessage processMessage(const ProcessResult &result, const QString &title);

} // namespace tavrel
