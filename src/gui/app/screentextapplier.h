#pragma once

#include "core/app/screentexts.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace tavrel {

/// Puts the captions of a screen text setter on a screen.
///
/// A caption is for the screen when its form is the screen's objectName, or, when the screen
/// has no objectName, its class name without namespace ("Cyo_FrmMain"). Its control is found
/// below the screen by objectName; a member of a control array is named after the array, an
/// underscore and its index ("Label2_0", "ChkPage_15"). A caption without a control is the
/// window caption. Labels and buttons get the text, group boxes and menus the title, actions
/// the text. A "&" in a text marks a mnemonic as usual in Qt (on a label only with a buddy).
///
/// Returns what could not be done, one line each (a control missing or of a kind that has no
/// caption, or no caption at all for this screen); the rest is applied regardless.
QStringList applyScreenTexts(QWidget *screen, const QList<ScreenCaption> &captions);

/// Sets the caption of one object as applyScreenTexts() does; false for a kind without one.
bool setCaption(QObject *object, const QString &text);

} // namespace tavrel
