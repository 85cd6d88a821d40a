#include "core/process/processrun.h"

#include "core/app/clock.h"
#include "core/app/currentselection.h"
#include "core/app/texttable.h"
#include "core/process/processaction.h"
#include "core/process/processhost.h"
#include "core/transfer/bytetransfer.h"
#include "core/transfer/hextext.h"
#include "core/transfer/settingreaders.h"
#include "core/unit/deviceguard.h"
#include "core/unit/unitopening.h"

#include <algorithm>

namespace tavrel {

namespace {

const QString ExecutionError = QStringLiteral("Execution error");

QString unitCall(const char *routine, int result)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(routine)).arg(result);
}

/// One walk through the steps: the state of a single run.
class Walk {
public:
    Walk(const QList<ProcessStep> &steps, const CurrentCamcorder &camcorder, ProcessHost &host,
         DeviceGuard &guard, ProcessResult &result)
        : m_steps(steps), m_camcorder(camcorder), m_unit(camcorder.unit()), m_host(host),
          m_guard(guard), m_result(result),
          m_retrying(m_unit, camcorder.selection(), camcorder.model(), m_retry)
    {
    }

    void run();
    /// True when a step had an execution error: the run did not go as its steps meant.
    bool hadErrors() const { return m_errors > 0; }

private:
    /// Runs the step at position; the next position, or -1 when the run ended there.
    int runStep(int position);
    int runAction(const ProcessStep &step, const ProcessAction &action, int position,
                  RunStep &record);
    bool command(const ProcessAction &action, RunStep &record);
    void write(const ProcessAction &action, RunStep &record);
    int judge(const ProcessStep &step, const ProcessAction &action, int position,
              RunStep &record);
    /// Waits seconds on the clock in slices, telling the host the seconds left; false when
    /// the run was stopped meanwhile.
    bool waitSeconds(int seconds, bool hold);
    bool stopHere();
    void stop(const QString &line);
    void fail(const QString &reason);
    /// The step's first execution error: told once, recorded, the run goes on.
    void executionError(RunStep &record, const QString &why, const QString &unitError = {});
    void keep(RunStep record, const QDateTime &start);

    const QList<ProcessStep> &m_steps;
    const CurrentCamcorder &m_camcorder;
    InterfaceUnit &m_unit;
    ProcessHost &m_host;
    DeviceGuard &m_guard;
    ProcessResult &m_result;
    /// The camcorder as judgements read it: failed reads are tried again, whatever the
    /// program's ReadRetry says.
    const bool m_retry = true;
    CurrentCamcorder m_retrying;
    QList<RunStep> m_records;
    QList<int> m_passes = QList<int>(m_steps.size(), 0);
    bool m_commandStarted = false;
    bool m_over = false;
    int m_errors = 0;
};

void Walk::run()
{
    const int count = int(m_steps.size());
    m_host.setProgressMaximum(count);
    int position = 0;
    while (position >= 0 && position < count && !m_over)
        position = runStep(position);
    for (const RunStep &record : std::as_const(m_records))
        m_result.report.addStep(record);
}

bool Walk::stopHere()
{
    m_host.letEventsThrough();
    return m_host.stopRequested();
}

void Walk::stop(const QString &line)
{
    m_over = true;
    m_result.end = ProcessEnd::Stopped;
    m_result.report.setStopped(line);
}

void Walk::fail(const QString &reason)
{
    m_over = true;
    m_result.end = ProcessEnd::Failed;
    m_result.reason = reason;
    m_result.report.add(reason);
}

void Walk::executionError(RunStep &record, const QString &why, const QString &unitError)
{
    if (record.verdict == Verdict::Error)
        return;
    ++m_errors;
    record.verdict = Verdict::Error;
    record.unitError = unitError;
    m_result.report.add(QStringLiteral("Step No %1 (%2): %3").arg(record.No).arg(record.action,
                                                                                  why));
    m_host.tell(ExecutionError, programTitle(), MsgIcon::None);
}

void Walk::keep(RunStep record, const QDateTime &start)
{
    record.durationMs = start.msecsTo(m_host.clock().now());
    // The run's verdict is each step's last pass: a loop that judged NG and then passed
    // passed.
    for (RunStep &earlier : m_records) {
        if (earlier.No == record.No)
            earlier.superseded = true;
    }
    m_records.append(record);
}

int Walk::runStep(int position)
{
    const ProcessStep &step = m_steps.at(position);
    const QString where = QStringLiteral("step No %1 (%2)").arg(step.No).arg(step.Action);
    if (stopHere()) {
        stop(QStringLiteral("Stopped before %1.").arg(where));
        return -1;
    }
    const int count = int(m_steps.size());
    m_host.setProgressValue(position + 1);
    m_host.setStatus(QStringLiteral("Step %1 of %2: No %3 %4")
                         .arg(position + 1).arg(count).arg(step.No).arg(step.Action));
    m_host.stepStarted(position, count, step);
    if (step.Run != QLatin1String("Yes"))
        return position + 1;
    // A judgement that can never pass (its write refused every time) would loop for ever.
    if (++m_passes[position] > ProcessRun::MaxPasses) {
        fail(QStringLiteral("Step No %1 (%2) came round %3 times: the run ends, as the loop "
                            "it is in does not pass.")
                 .arg(step.No)
                 .arg(step.Action)
                 .arg(ProcessRun::MaxPasses));
        return -1;
    }

    const QDateTime start = m_host.clock().now();
    RunStep record;
    record.No = step.No;
    record.action = step.Action;
    record.time = start;
    const Result<ProcessAction> action = ProcessAction::parse(step);
    if (!action) {
        // Nothing of a step that does not read is sent.
        executionError(record, action.error().text + QStringLiteral(" Nothing was sent."));
        record.next = position + 1 < count ? m_steps.at(position + 1).No : 0;
        keep(record, start);
        return position + 1;
    }
    record.kind = ProcessAction::kindText(action->kind);
    const int next = runAction(step, *action, position, record);
    if (record.verdict == Verdict::NotSet)
        record.verdict = Verdict::Ok;
    record.next = next >= 0 && next < count ? m_steps.at(next).No : 0;
    keep(record, start);
    return next;
}

int Walk::runAction(const ProcessStep &step, const ProcessAction &action, int position,
                    RunStep &record)
{
    const QString where = QStringLiteral("step No %1 (%2)").arg(step.No).arg(step.Action);
    switch (action.kind) {
    case ProcessAction::Kind::Command:
        if (!command(action, record)) {
            record.verdict = Verdict::Stopped;
            m_result.stoppedInHold = true;
            stop(QStringLiteral("Stopped in the hold of %1.").arg(where));
            return -1;
        }
        break;
    case ProcessAction::Kind::Write:
        write(action, record);
        break;
    case ProcessAction::Kind::Judge:
        return judge(step, action, position, record);
    case ProcessAction::Kind::WaitTime:
        record.value = QString::number(action.seconds);
        if (!waitSeconds(action.seconds, false)) {
            record.verdict = Verdict::Stopped;
            stop(QStringLiteral("Stopped in the wait of %1.").arg(where));
            return -1;
        }
        break;
    case ProcessAction::Kind::WaitKey:
        if (m_host.askOperator(step.Action) == OperatorReply::Stop) {
            record.written = QStringLiteral("STOP");
            record.verdict = Verdict::Stopped;
            stop(QStringLiteral("Stopped by the operator at %1.").arg(where));
            return -1;
        }
        record.written = QStringLiteral("OK");
        // Escape while the box was open is a Stop too, even with nothing after it to see it.
        if (stopHere()) {
            stop(QStringLiteral("Stopped after %1.").arg(where));
            return -1;
        }
        break;
    }
    return position + 1;
}

bool Walk::command(const ProcessAction &action, RunStep &record)
{
    const auto group = static_cast<std::int16_t>(action.group);
    const auto code = static_cast<std::int16_t>(action.code);
    record.address = QString::number(action.group);
    record.written = HexText::byte(action.code);
    record.value = QString::number(action.seconds);
    // A command started earlier in the run is stopped first, named by this step's group and
    // code as the camcorder expects; what it answers changes nothing.
    if (m_commandStarted)
        m_guard.stopCommand(group, code);
    const VornResult started = m_guard.startCommand(group, code);
    m_commandStarted = true;
    m_host.letEventsThrough();
    if (started < 0) {
        executionError(record, QStringLiteral("starting command %1 of group %2 failed (%3).")
                                   .arg(record.written, record.address)
                                   .arg(started),
                       unitCall("NVorn_Cmd_Start", started));
    }
    if (!waitSeconds(action.seconds, true)) {
        // The held command is stopped before the run ends; the guard tries again at the
        // end when the camcorder refuses.
        m_guard.stopCommand(group, code);
        return false;
    }
    const VornResult stopped = m_guard.stopCommand(group, code);
    if (stopped < 0) {
        executionError(record, QStringLiteral("stopping command %1 of group %2 failed (%3).")
                                   .arg(record.written, record.address)
                                   .arg(stopped),
                       unitCall("NVorn_Cmd_Stop", stopped));
    }
    for (int i = 0; i < 3; ++i)
        m_unit.NVorn_Status(3);
    return true;
}

void Walk::write(const ProcessAction &action, RunStep &record)
{
    const QString page = HexText::plain(action.page);
    const QString address = HexText::byte(action.address);
    record.address = page + QLatin1Char(':') + address;
    record.written = HexText::byte(action.data);
    const Result<void> written = Write_Byte(m_unit, page, address, record.written);
    m_guard.noteWrite(UnitByte{static_cast<std::int16_t>(action.page),
                               static_cast<std::int16_t>(action.address),
                               static_cast<std::int16_t>(action.data)},
                      written.ok());
    if (!written) {
        executionError(record, written.error().text,
                       unitCall("SVorn_Write", written.error().engineCode));
    }
}

int Walk::judge(const ProcessStep &step, const ProcessAction &action, int position,
                RunStep &record)
{
    const int count = int(m_steps.size());
    record.address = HexText::plain(action.page) + QLatin1Char(':')
                     + HexText::byte(action.address);
    record.limits = QStringLiteral("x = ") + HexText::byte(action.data);
    const QString read = readByteText(m_retrying, action.page, action.address);
    record.value = read;
    // Only a byte is compared: "FFFF" (no data), "xx" and an error code ("-3") are NG.
    const std::optional<int> value = HexText::parse(read, 2);
    if (value && *value == action.data) {
        record.verdict = Verdict::Ok;
        return position + 1;
    }
    record.verdict = Verdict::Ng;
    const int language = m_camcorder.selection().Language;
    m_host.tell(text(language, 4000, 3), programTitle(), MsgIcon::None);
    if (read.startsWith(QLatin1Char('-'))) {
        // No pass can judge a camcorder that no longer answers: going back would loop for
        // ever.
        record.unitError = unitCall("SVorn_Read", read.toInt());
        fail(QStringLiteral("Step No %1 (%2): reading page %3 address %4 failed (error %5); "
                            "the camcorder does not answer.")
                 .arg(step.No)
                 .arg(step.Action, HexText::plain(action.page), HexText::byte(action.address),
                      read));
        return -1;
    }
    if (read == QLatin1String("xx"))
        record.unitError = QStringLiteral("SVorn_Read gave no byte");
    const auto target = std::find_if(m_steps.cbegin(), m_steps.cend(),
                                      [&](const ProcessStep &s) { return s.No == step.NextStep; });
    // A NextStep outside the steps goes on with the next step; the NG stays in the report.
    if (target == m_steps.cend())
        return position + 1 < count ? position + 1 : -1;
    return int(target - m_steps.cbegin());
}

bool Walk::waitSeconds(int seconds, bool hold)
{
    if (seconds <= 0)
        return true;
    Clock &clock = m_host.clock();
    // A date and time, so a hold across midnight lasts its full time.
    const QDateTime end = clock.now().addSecs(seconds);
    int shown = -1;
    for (;;) {
        const qint64 left = clock.now().msecsTo(end);
        if (left <= 0)
            return true;
        const int secondsLeft = int((left + 999) / 1000);
        if (secondsLeft != shown) {
            shown = secondsLeft;
            m_host.timeLeft(secondsLeft, hold ? ProcessRun::holdTimeText(secondsLeft)
                                              : ProcessRun::waitTimeText(secondsLeft));
        }
        clock.sleepMs(int(std::min<qint64>(left, ProcessRun::WaitSliceMs)));
        if (stopHere())
            return false;
    }
}

/// Rising No, numbered 1..n as the run numbers its working table: NextStep k is the k-th.
QList<ProcessStep> numbered(QList<ProcessStep> steps)
{
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ProcessStep &a, const ProcessStep &b) { return a.No < b.No; });
    for (qsizetype i = 0; i < steps.size(); ++i)
        steps[i].No = int(i) + 1;
    return steps;
}

} // namespace

ProcessRun::ProcessRun(QList<ProcessStep> steps, const CurrentCamcorder &camcorder,
                       ProcessHost &host)
    : m_steps(numbered(std::move(steps))), m_camcorder(camcorder), m_host(host)
{
}

ProcessResult ProcessRun::run()
{
    ProcessResult result;
    if (m_steps.isEmpty())
        return result;
    InterfaceUnit &unit = m_camcorder.unit();
    const CurrentSelection &selection = m_camcorder.selection();
    const Result<void> opened = openUnitAt(unit, selection.PortAddress, selection.Language);
    if (!opened) {
        // Every step would fail in turn: the run ends before the first.
        result.end = ProcessEnd::Failed;
        result.unitNotOpened = true;
        result.reason = QStringLiteral("The interface unit did not open at port %1 (error %2).")
                            .arg(selection.PortAddress)
                            .arg(opened.error().engineCode);
        if (!opened.error().text.isEmpty())
            result.reason += QLatin1Char('\n') + opened.error().text;
        result.report.add(result.reason);
        return result;
    }
    DeviceGuard guard(unit);
    QList<std::pair<int, int>> watched;
    for (const UnitByte &b : writeEnableBytes(m_camcorder.model()))
        watched.append({b.page, b.address});
    guard.watchWriteEnable(watched);
    Walk walk(m_steps, m_camcorder, m_host, guard, result);
    walk.run();
    // A run that went through as its steps meant leaves the camcorder as they made it.
    if (result.end == ProcessEnd::Ended && !walk.hadErrors()) {
        guard.release();
    } else {
        const DeviceUndo undo = guard.undo();
        result.report.addCleanup(undo.lines, undo.unsafe());
    }
    return result;
}

QString ProcessRun::holdTimeText(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}

QString ProcessRun::waitTimeText(int seconds)
{
    return QString::number(seconds % 60).rightJustified(2, u'0');
}

} // namespace tavrel
