#include "platform/single_instance.h"

#include "platform/windows_dir.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// The directory's canonical path, so two spellings of one directory (a
// symlink, a trailing slash) share one lock.
std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string result(real);
    std::free(real);
    return result;
}

// FNV-1a: a stable name for the lock whatever the path's length or bytes.
std::uint64_t Fingerprint(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string LockPathFor(const std::string& windowsDirectory) {
    const std::string real = RealPath(windowsDirectory);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return real + "/quaylet.lock";
    char name[64];
    std::snprintf(name, sizeof name, "/quaylet-%016llx.lock",
                  static_cast<unsigned long long>(Fingerprint(real)));
    return std::string(runtime) + name;
}

} // namespace

SingleInstance::SingleInstance(const std::string& windowsDirectory) {
    CreateWindowsDirectory(windowsDirectory);
    m_lockPath = LockPathFor(windowsDirectory);
    // The lock lives on the open file description, not on the name: every
    // start opens the same file and only one flock can succeed, however many
    // starts race.
    m_fd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK)
        m_previousRuns = true;
}

SingleInstance::~SingleInstance() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
