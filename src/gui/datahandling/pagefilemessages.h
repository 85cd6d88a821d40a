#pragma once

#include "core/app/result.h"

namespace tavrel {

class MessageService;

/// Tells why a page data file cannot be read or used (PageFileMessage::problem).
void showPageFileProblem(MessageService &messages, int language, const Error &problem);

/// Tells why a page data file was not written (PageFileMessage::notSaved).
void showPageFileNotSaved(MessageService &messages, int language, const Error &why);

} // namespace tavrel
