#pragma once

namespace tavrel {

class AppContext;

/// The acceptance gate the main menu runs before it opens the data screen: the model
/// setting file of the current selection must exist, be readable, begin with a version line
/// (files of the older format do not) and list pages the screen can show. Shows the
/// message for a refused file and returns false; true when the screen may open. A missing
/// file gets message 22; a folder, an unreadable or an oversized file a line saying so.
/// The file is read into the context's model session, which the data screen then uses.
bool passSettingFileGate(AppContext &context);

} // namespace tavrel
