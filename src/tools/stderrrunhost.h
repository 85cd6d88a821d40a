#pragma once

#include "core/app/runhost.h"

namespace tavrel {

class Clock;

/// tavrelctl's run host: the status ("Reading: 3") as the progress line on standard error,
/// rewritten in place with the count on a terminal, else one line per status (quiet shows
/// nothing); stop on Ctrl-C and the other stop signals; questions asked on the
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
    void show() const;

    Clock &m_clock;
    bool m_quiet;
    bool m_terminal;
    OperatorAnswer m_presetAnswer;
    int m_maximum = 0;
    int m_value = 0;
    QString m_status;
};

} // namespace tavrel
