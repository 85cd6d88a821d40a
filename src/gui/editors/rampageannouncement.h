#pragma once

namespace tavrel {

class MessageService;
struct ModelSetting;

/// Shows the RAM page line of a setting file about to be written ("ram page line = 00.01",
/// information icon); nothing for a file without RAM pages.
void announceRamPages(MessageService &messages, const ModelSetting &setting);

} // namespace tavrel
