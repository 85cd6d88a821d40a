/*
 * Turns a stored process step's text fields into a ProcessAction: ModeNo and Page choose the kind,
 * and each field is checked strictly against its fixed width before it is read as a number. Any
 * failure comes back as a Refused error that names the field and quotes its text.
 */
#include "core/process/processaction.h"

#include "core/process/processstep.h"
#include "core/transfer/hextext.h"

namespace tavrel {

namespace {

/// Exactly digits hex digits, either case.
std::optional<int> hexField(const QString &text, int digits)
{
    // The exact length is required, so a page "01" or data "A" is refused before parsing.
    if (text.size() != digits)
        return std::nullopt;
    return HexText::parse(text, digits);
}

std::optional<int> secondsField(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Allows at most four decimal digits, so 0..9999 (MaxSeconds); signs, spaces and "10000" are
    // refused, and empty reads as 0.
    if (text.size() > 4)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

Error refused(const char *field, const QString &text, const char *wanted)
{
    return Error{QStringLiteral("%1 \"%2\" is not %3.")
                     .arg(QLatin1String(field), text, QLatin1String(wanted)),
                 ErrorKind::Refused};
}

} // namespace

Result<ProcessAction> ProcessAction::parse(const ProcessStep &step)
{
    ProcessAction a;
    const bool command = step.ModeNo == 0 && step.Page == QLatin1String("N");
    const bool waitTime = step.ModeNo == 2 && step.Page == QLatin1String("T");
    // A ModeNo 2 step whose Page is not "T" waits for a key, and none of its other fields is
    // checked.
    if (step.ModeNo == 2 && !waitTime) {
        a.kind = Kind::WaitKey;
        return a;
    }
    if (command || waitTime) {
        const std::optional<int> seconds = secondsField(step.Time);
        if (!seconds)
            return refused("Seconds", step.Time, "a number of 0 to 9999");
        a.seconds = *seconds;
        if (waitTime) {
            a.kind = Kind::WaitTime;
            return a;
        }
        const std::optional<int> code = hexField(step.Data, 2);
        if (!code)
            return refused("Command code", step.Data, "two hex digits");
        a.kind = Kind::Command;
        // Only a Mode of exactly "Cam" selects CameraGroup (40); any other Mode, empty included,
        // gives VcrGroup (24).
        a.group = step.Mode == QLatin1String("Cam") ? CameraGroup : VcrGroup;
        a.code = *code;
        return a;
    }
    if (step.ModeNo != 0 && step.ModeNo != 1) {
        return Error{QStringLiteral("ModeNo %1 is no kind of step (0 command or write, 1 judge, "
                                    "2 wait).")
                         .arg(step.ModeNo),
                     ErrorKind::Refused};
    }
    // A ModeNo 0 step whose Page is not "N" arrives here as a write: for example, Page "3", Time
    // "1A" and Data "FF" give page 3, address 0x1A and data 0xFF.
    a.kind = step.ModeNo == 0 ? Kind::Write : Kind::Judge;
    const std::optional<int> page = hexField(step.Page, 1);
    if (!page)
        return refused("Page", step.Page, "one hex digit");
    const std::optional<int> address = hexField(step.Time, 2);
    if (!address)
        return refused("Address", step.Time, "two hex digits");
    const std::optional<int> data = hexField(step.Data, 2);
    if (!data)
        return refused(a.kind == Kind::Write ? "Data" : "Expected byte", step.Data,
                       "two hex digits");
    a.page = *page;
    a.address = *address;
    a.data = *data;
    return a;
}

QString ProcessAction::kindText(Kind kind)
{
    switch (kind) {
    case Kind::Command:
        return QStringLiteral("Command");
    case Kind::Write:
        return QStringLiteral("Write");
    case Kind::Judge:
        return QStringLiteral("Judge");
    case Kind::WaitTime:
        return QStringLiteral("Wait");
    case Kind::WaitKey:
        break;
    }
    return QStringLiteral("Key");
}

} // namespace tavrel
