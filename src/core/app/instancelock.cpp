#include "core/app/instancelock.h"


#include <QLockFile>

namespace tavrel {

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
    if (m_lock->tryLock(0))
        return true;
    m_heldByOther = m_lock->error() == QLockFile::LockFailedError;
    qint64 pid = 0;
    QString host;
    if (m_heldByOther)
        m_lock->getLockInfo(&pid, &host, &m_holder);
    return false;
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
