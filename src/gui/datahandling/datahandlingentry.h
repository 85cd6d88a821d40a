#pragma once

class QWidget;

namespace tavrel {

class AppContext;

/// The main menu's Data Handling entry: runs the setting file gate for the current selection
/// and opens the adjustment data screen over the program's page store. The menu (already
/// hidden) is shown again at once when the gate refuses, else when the screen closes, with
/// its selection line brought up to date.
void openDataHandling(AppContext &ctx, QWidget *menu);

} // namespace tavrel
