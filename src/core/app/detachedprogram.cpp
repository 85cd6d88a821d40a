#include "core/app/detachedprogram.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace tavrel {

namespace {

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h)
        return false;
    DWORD code = 0;
    const bool alive = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return alive;
#else
    // A detached process is not our child: it is reaped by the system when it ends, so a
    // signal-0 probe tells whether it still runs. Until the reaper gets to it an ended
    // process lingers as a zombie, which has ended all the same.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.read(4096); // one line of a few hundred bytes
        const qsizetype end = line.lastIndexOf(')');
        if (end >= 0 && end + 2 < line.size() && line.at(end + 2) == 'Z')
            return false;
    }
    return true;
#endif
}

} // namespace

DetachedProgram::Start DetachedProgram::start(const QString &program, const QStringList &arguments)
{
    if (isRunning())
        return Start::AlreadyRunning;
    const QFileInfo info(program);
    if (!info.isFile())
        return Start::Missing;
    qint64 pid = 0;
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath(), &pid))
        return Start::Failed;
    m_pid = pid;
    return Start::Started;
}

bool DetachedProgram::isRunning() const
{
    return processAlive(m_pid);
}

} // namespace tavrel
