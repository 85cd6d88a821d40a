#include "core/datahandling/pagefilemessage.h"

#include "core/app/failuretext.h"
#include "core/app/msglookup.h"

namespace tavrel {

namespace {
constexpr int FileNotFound = -9;
constexpr int CannotBePreserved = 3;
constexpr int CannotBeUsed = 4;
} // namespace

PageFileMessage PageFileMessage::problem(int language, const Error &problem)
{
    const QString unusable = MsgConfirm(language, CannotBeUsed);
    switch (problem.kind) {
    case ErrorKind::FileMissing:
        return {linkErrorText(language, FileNotFound), linkErrorIcon(FileNotFound)};
    case ErrorKind::FileIsFolder:
    case ErrorKind::FileUnreadable:
        // "The file does not exist." would send the technician looking for a file that is
        // there, so the reason itself is shown.
        return {problem.text, MsgIcon::Exclamation};
    case ErrorKind::FileTooLarge:
    case ErrorKind::Refused:
        return {failureText(unusable, problem.text), MsgIcon::Critical};
    default:
        return {unusable, MsgIcon::Critical};
    }
}

PageFileMessage PageFileMessage::notSaved(int language, const Error &why)
{
    return {failureText(MsgConfirm(language, CannotBePreserved), why.text), MsgIcon::Critical};
}

} // namespace tavrel
