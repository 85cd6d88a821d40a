#include "core/adjust/adjustmentmessage.h"

#include "core/adjust/adjustmentresult.h"
#include "core/app/failuretext.h"
#include "core/app/msglookup.h"

namespace tavrel {

namespace {
/// What ended a failed run, then what the clean-up did: the reason comes first, and the
/// message as a whole is the last thing a terminal shows.
AdjustmentMessage failedMessage(const AdjustmentResult &result)
{
    QStringList lines;
    if (!result.ngText.isEmpty())
        lines << result.ngText;
    lines << result.reason;
    lines += result.report.cleanup();
    AdjustmentMessage m;
    m.text = lines.join(u'\n');
    m.title = result.ngTitle.isEmpty() ? programTitle() : result.ngTitle;
    m.icon = result.ngText.isEmpty() ? MsgIcon::Exclamation : MsgIcon::Critical;
    return m;
}
} // namespace

AdjustmentMessage adjustmentMessage(const AdjustmentResult &result, const QString &title,
                                    int language)
{
    AdjustmentMessage m;
    switch (result.end) {
    case AdjustmentEnd::NoData:
        m.text = MsgGeneral(language, 1);
        m.title = programTitle();
        return m;
    case AdjustmentEnd::Ended:
        m.text = QStringLiteral("     Execution End");
        m.title = title;
        return m;
    case AdjustmentEnd::Failed:
        return failedMessage(result);
    case AdjustmentEnd::Ng:
        m.text = result.ngText;
        m.title = result.ngTitle;
        m.icon = MsgIcon::Critical;
        break;
    case AdjustmentEnd::Stopped:
        m.text = QStringLiteral("        Stop");
        m.title = programTitle();
        break;
    }
    const QStringList &cleanup = result.report.cleanup();
    if (!result.report.unsafe()) {
        m.terminalLines = cleanup;
        return m;
    }
    // A camcorder that may be unsafe is told in the message itself, where nobody misses it.
    m.text = failureText(m.text, cleanup.join(u'\n'));
    if (m.icon == MsgIcon::None)
        m.icon = MsgIcon::Exclamation;
    return m;
}

} // namespace tavrel
