#include "platform/single_instance.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The directory's canonical path, so two spellings of one directory (a
// symlink, a trailing slash) share one lock. A directory not made yet (it is
// made at the first write) is named by the real path of its nearest parent
// that exists and the rest as spelled: the path it will have.
std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return path;
    if (!canonical.has_filename())
        canonical = canonical.parent_path();
    return canonical.string();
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

// Where the locks live: $XDG_RUNTIME_DIR, or without one a directory of the
// user's own in the temporary directory, as the base directory rules
// suggest; empty when that one belongs to someone else or is open to others.
std::string LockDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    const char* temp = std::getenv("TMPDIR");
    const std::string dir =
        std::string(temp && *temp ? temp : "/tmp") + "/quaylet-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return dir;
}

} // namespace

SingleInstance::SingleInstance(const std::string& windowsDirectory) {
    const std::string lockDirectory = LockDirectory();
    if (lockDirectory.empty())
        return;
    char name[64];
    std::snprintf(name, sizeof name, "/quaylet-%016llx.lock",
                  static_cast<unsigned long long>(Fingerprint(CanonicalPath(windowsDirectory))));
    m_lockPath = lockDirectory + name;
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
