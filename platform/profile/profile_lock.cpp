#include "platform/profile/profile_lock.h"

#include "platform/profile/profile_path.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// How long a write waits for another writer before it fails: long enough for
// any real write, short enough that a stopped writer cannot freeze the dock.
constexpr auto kLockWait = std::chrono::seconds(2);

// Tries the lock with growing pauses between tries until kLockWait is spent;
// this runs only while a write waits, so it costs nothing when idle. The
// pauses stay short: a writer that writes again at once frees the lock only
// for a moment between its writes, and long pauses would miss every one.
bool LockWithin(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    std::chrono::microseconds pause(100);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(1));
    }
}

std::string LockPathOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return DirectoryOf(target) + "/." + name + ".lock";
}

} // namespace

ProfileWriteLock::ProfileWriteLock(const std::string& target) {
    const std::string directory = DirectoryOf(target);
    m_directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_directoryFd < 0) {
        m_problem = "cannot open the directory " + directory + ": " + std::strerror(errno);
        return;
    }
    const std::string lockPath = LockPathOf(target);
    // Opened for writing, since NFS grants an exclusive lock only then; read
    // only when another user's lock file (say root's) refuses that.
    m_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lockFd < 0 && errno == EACCES) {
        m_lockFd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // No lock file yet in a directory this user may not write: the
        // refusal to create it is the reason, not the missing file.
        if (m_lockFd < 0 && errno == ENOENT)
            errno = EACCES;
    }
    if (m_lockFd < 0) {
        m_problem = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return;
    }
    // Root writing in a user's directory leaves the lock file to that user;
    // should that fail, the lock still serves this writer.
    struct stat dir {
    }, lock{};
    if (::geteuid() == 0 && ::fstat(m_directoryFd, &dir) == 0 && ::fstat(m_lockFd, &lock) == 0 &&
        lock.st_uid != dir.st_uid) {
        const int ignored = ::fchown(m_lockFd, dir.st_uid, dir.st_gid);
        static_cast<void>(ignored);
    }
    m_locked = LockWithin(m_lockFd);
    if (!m_locked && errno == EWOULDBLOCK)
        m_problem = "another program has kept " + lockPath + " locked for over 2 seconds";
    else if (!m_locked)
        m_problem = "cannot lock " + lockPath + ": " + std::strerror(errno);
}

bool ProfileWriteLock::WriteNote(std::string_view note) const {
    return m_locked &&
           ::pwrite(m_lockFd, note.data(), note.size(), 0) == static_cast<ssize_t>(note.size()) &&
           ::ftruncate(m_lockFd, static_cast<off_t>(note.size())) == 0;
}

std::optional<std::string> ProfileWriteLock::ReadNote() const {
    char buffer[256];
    const ssize_t got = m_locked ? ::pread(m_lockFd, buffer, sizeof buffer, 0) : -1;
    if (got <= 0)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(got));
}

bool ProfileWriteLock::ClearNote() const {
    return m_locked && ::ftruncate(m_lockFd, 0) == 0;
}

ProfileWriteLock::~ProfileWriteLock() {
    // Closing the lock file releases the lock.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    if (m_directoryFd >= 0)
        ::close(m_directoryFd);
}

} // namespace platform
