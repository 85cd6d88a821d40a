#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavrel::test {

/// A named pipe (FIFO) that nobody writes to, at a path of the test's choosing: a reader that
/// opens it as a file waits for a writer forever. So that a test of such a reader ends
/// anyway, the pipe is opened and closed again after a few seconds (when the test is over
/// at the latest): a reader still waiting then reads an empty file.
class NamedPipe {
public:
    explicit NamedPipe(const QString &path) : m_path(path.toLocal8Bit())
    {
#ifdef Q_OS_UNIX
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made) {
            m_release = std::thread([this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_over.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; });
                // Read and write: never waits itself, and lets a waiting reader go on.
                const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
        }
#endif
    }
    ~NamedPipe()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_over.notify_all();
        if (m_release.joinable())
            m_release.join();
#ifdef Q_OS_UNIX
        ::unlink(m_path.constData());
#endif
    }
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    /// False where the system has no named pipes (the test is then skipped).
    bool made() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_over;
    bool m_done = false; ///< the test is over: the pipe is released at once
    std::thread m_release;
};

} // namespace tavrel::test
