#include "core/app/instancelock.h"

#include "core/app/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tavrel {

namespace {

/// True when no process holds the lock file: a holder keeps it locked (flock) for as long
/// as it runs, from before it writes its name into it.
bool nobodyHolds(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd); // lets the lock go again
    return free;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

InstanceLock::InstanceLock(QString lockFilePath)
    : m_path(std::move(lockFilePath)), m_lock(std::make_unique<QLockFile>(m_path))
{
    // A lock is stale only when its process is gone; a long-running Tavrel keeps its lock
    // however old the file is.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryAcquire()
{
    if (m_lock->isLocked())
        return true;
    m_heldByOther = false;
    m_holder.clear();
    m_problem.clear();
    if (m_lock->tryLock(0) || takeOverUnreadable())
        return true;
    const QString where = QDir::toNativeSeparators(m_path);
    if (QFileInfo(m_path).isDir()) {
        m_problem = QStringLiteral("the lock file %1 cannot be made: a folder of that name is "
                                   "in the way").arg(where);
        return false;
    }
    m_heldByOther = m_lock->error() == QLockFile::LockFailedError;
    if (m_heldByOther) {
        qint64 pid = 0;
        QString host;
        m_lock->getLockInfo(&pid, &host, &m_holder);
        return false;
    }
    m_problem = QStringLiteral("the lock file %1 cannot be made: %2").arg(where, whyNotMade());
    return false;
}

bool InstanceLock::takeOverUnreadable()
{
    // A lock that names a process is Qt's to judge; one that names none (left empty or
    // damaged by a power loss) is stale when no process holds it.
    qint64 pid = 0;
    QString host;
    QString name;
    if (m_lock->error() != QLockFile::LockFailedError || QFileInfo(m_path).isDir()
        || m_lock->getLockInfo(&pid, &host, &name) || !nobodyHolds(m_path)) {
        return false;
    }
    return QFile::remove(m_path) && m_lock->tryLock(0);
}

QString InstanceLock::whyNotMade() const
{
    // QLockFile keeps no reason: a small file written beside it meets the same disk.
    const QString probe = m_path + QStringLiteral(".probe");
    const Result<void> written = writeFileBytes(probe, QByteArrayLiteral("probe\n"));
    QFile::remove(probe);
    if (written)
        return QStringLiteral("writing it failed");
    // The writer's text is "Cannot write <file>: <reason>"; the reason is what counts here.
    return written.error().text.section(QStringLiteral(": "), -1);
}

bool InstanceLock::isHeld() const
{
    return m_lock->isLocked();
}

void InstanceLock::release()
{
    m_lock->unlock();
}

} // namespace tavrel
