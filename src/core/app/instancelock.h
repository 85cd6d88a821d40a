#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace tavrel {

/// Keeps a second program from working on the same home: Tavrel and tavrelctl take the same
/// lock, so one cannot write over what the other wrote. The lock is a file in the home that
/// names the holder's process; a lock left behind by a crashed instance (its process is
/// gone) or by a power loss (a file left empty or unreadable that no process holds) is taken
/// over, so a crash never locks the technician out.
class InstanceLock {
public:
    /// A lock on lockFilePath (AppContext::lockFilePath()); nothing is locked until
    /// tryAcquire().
    explicit InstanceLock(QString lockFilePath);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    /// True when this instance now holds the lock (or already held it); false when another
    /// running instance holds it or the lock file cannot be made.
    bool tryAcquire();
    /// True when the failure of the last tryAcquire() was another running instance (and not,
    /// say, a read-only home).
    bool heldByOther() const { return m_heldByOther; }
    /// The program holding the lock when heldByOther(): its executable's name as the lock
    /// file gives it ("tavrel", "tavrelctl"); empty when unknown.
    QString holder() const { return m_holder; }
    /// Why the last tryAcquire() could not make the lock file, naming it ("the lock file
    /// /home/Tavrel.lock cannot be made: No space left on device"); empty when it was held by
    /// another instance or taken.
    QString problem() const { return m_problem; }
    QString path() const { return m_path; }
    bool isHeld() const;
    void release();

private:
    bool takeOverUnreadable();
    QString whyNotMade() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldByOther = false;
    QString m_holder;
    QString m_problem;
};

} // namespace tavrel
