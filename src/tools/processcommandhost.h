#pragma once

#include "runtimelimit.h"

#include "core/app/delegatingrunhost.h"
#include "core/process/processhost.h"

#include <optional>

namespace tavrel {

/// tavrelctl's host of a process run: progress and status through the command's run host,
/// the seconds left of holds and waits on standard error (quiet shows none of them), every
/// message of the run as a line, stop on Ctrl-C or when the time limit passed. A wait for
/// the operator is asked on the terminal when standard input is one, else answered by
/// --input-key, else the run stops there: nobody saw what the operator was to check.
class ProcessCommandHost final : public DelegatingRunHost<ProcessHost> {
public:
    /// timeLimitMs: 0 for none.
    ProcessCommandHost(RunHost &base, bool quiet, std::optional<OperatorReply> presetReply,
                       qint64 timeLimitMs);

    /// Ctrl-C, or the time limit passed.
    bool stopRequested() const override;

    void stepStarted(int position, int count, const ProcessStep &step) override;
    void timeLeft(int seconds, const QString &shown) override;
    OperatorReply askOperator(const QString &text) override;
    void tell(const QString &text, const QString &title, MsgIcon icon) override;

    /// True once the time limit passed.
    bool timedOut() const { return m_timeLimit.passed(); }

private:
    bool m_quiet;
    std::optional<OperatorReply> m_presetReply;
    ctl::RunTimeLimit m_timeLimit;
    QString m_action;
};

} // namespace tavrel
