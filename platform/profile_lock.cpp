#include "platform/profile_lock.h"

#include "platform/profile_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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
    if (m_lockFd < 0 && errno == EACCES)
        m_lockFd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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
    int result;
    do
        result = ::flock(m_lockFd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    m_locked = result == 0;
    if (!m_locked)
        m_problem = "cannot lock " + lockPath + ": " + std::strerror(errno);
}

ProfileWriteLock::~ProfileWriteLock() {
    // Closing the lock file releases the lock.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    if (m_directoryFd >= 0)
        ::close(m_directoryFd);
}

} // namespace platform
