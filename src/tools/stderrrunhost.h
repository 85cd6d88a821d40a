#pragma once

#include "core/app/runhost.h"

namespace tavrel {

class Clock;

/// tavrelctl's run host: each status line ("Reading: 3") and the progress in steps of a tenth
/// on standard error (quiet shows nothing), stop on Ctrl-C, and questions asked on the
/// terminal when standard input is one, else answered by --yes / --no, else left unanswered
/// so the run stops there.
class StderrRunHost final : public RunHost {
public:
    StderrRunHost(Clock &clock, bool quiet, OperatorAnswer presetAnswer);

    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void setStatus(const QString &text) override;
    void letEventsThrough() override {}
    bool stopRequested() const override;
    Clock &clock() override { return m_clock; }
    OperatorAnswer ask(const QString &question, int timeLimitMs) override;

private:
    OperatorAnswer askOnTerminal(const QString &question, int timeLimitMs);

    Clock &m_clock;
    bool m_quiet;
    OperatorAnswer m_presetAnswer;
    int m_maximum = 0;
    int m_lastTenth = -1;
};

} // namespace tavrel
