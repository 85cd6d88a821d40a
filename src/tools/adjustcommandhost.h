#pragma once

#include "runtimelimit.h"

#include "core/app/delegatingrunhost.h"
#include "core/adjust/adjusthost.h"

#include <optional>

namespace tavrel {

/// tavrelctl's host of an adjustment run: progress and status through the command's run
/// host, each step's comment, retries and waits on standard error (quiet shows none of
/// them), stop on Ctrl-C or when the time limit passed. InputKey is asked on the terminal
/// when standard input is one, else answered by --input-key, else the run stops there: an
/// answer nobody gave is never taken as NG.
class AdjustCommandHost final : public DelegatingRunHost<AdjustHost> {
public:
    /// timeLimitMs: 0 for none.
    AdjustCommandHost(RunHost &base, bool quiet, std::optional<KeyAnswer> presetKey,
                      qint64 timeLimitMs);

    /// Ctrl-C, or the time limit passed.
    bool stopRequested() const override;

    void stepStarted(int position, int count, const SequenceStep &step) override;
    void attemptStarted(int attempt, int maxAttempts) override;
    void waitLeft(int ms) override;
    KeyAnswer askKey(const QString &text) override;
    void tell(const QString &text, const QString &title, MsgIcon icon) override;

    /// True once the time limit passed.
    bool timedOut() const;

private:
    void line(const QString &text) const;

    bool m_quiet;
    std::optional<KeyAnswer> m_presetKey;
    ctl::RunTimeLimit m_timeLimit;
    int m_lastSecondShown = -1;
};

} // namespace tavrel
