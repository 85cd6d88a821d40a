#pragma once

#include <QString>

namespace tavrel {

// Texts of the model setting editor that the numbered text table does not hold, in the
// language given (1 Japanese, anything else English).

/// Change pressed without an entry selected.
QString settingSelectToChangeText(int language);
/// Delete pressed without an entry selected.
QString settingSelectToDeleteText(int language);
/// More page boxes checked than the data screen has page tabs.
QString settingTooManyPagesText(int language, int checked, int most);
/// The question asked when the editor is left with pages checked.
QString settingSaveBeforeLeavingText(int language);
/// Label3: the system and destination of the file opened.
QString settingOpenedLabelText(int language, const QString &system, const QString &destination);
/// A setting file that could not be opened, with the reason.
QString settingOpenFailedText(int language, const QString &reason);

} // namespace tavrel
