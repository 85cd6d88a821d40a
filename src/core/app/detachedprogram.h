#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

/// An outside program started from Tavrel that outlives it (the data converter). Remembers
/// the process it started, so a second start while it still runs can be refused.
class DetachedProgram {
public:
    enum class Start { Started, AlreadyRunning, Missing, Failed };

    /// Starts program (a full path) with its own folder as working folder, unless the
    /// process started last time is still running.
    Start start(const QString &program, const QStringList &arguments = {});
    /// True while the process started last is running.
    bool isRunning() const;
    /// Process id of the last start; 0 when nothing was started.
    qint64 pid() const { return m_pid; }

private:
    qint64 m_pid = 0;
};

} // namespace tavrel
