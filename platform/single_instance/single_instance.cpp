#include "platform/single_instance/single_instance.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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

std::string LockName(const std::string& windowsDirectory) {
    return "quaylet-" + WindowsDirectoryKey(windowsDirectory) + ".lock";
}

// The login folder the system makes for the user, then the dock's own in
// /tmp, made here when missing.
std::vector<std::string> LockFolders() {
    const std::string uid = std::to_string(::getuid());
    const std::string temporary = "/tmp/quaylet-" + uid;
    ::mkdir(temporary.c_str(), 0700);
    return {"/run/user/" + uid, temporary};
}

// FOLDER opened when it is a folder of the user's own that nobody else may
// enter; -1 otherwise. Checked on the open folder, so it cannot be swapped
// for another after the check. The shared lock on it keeps systemd-tmpfiles
// from ageing it away under a dock that runs for weeks.
int OpenPrivateFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        return -1;
    }
    ::flock(fd, LOCK_SH | LOCK_NB);
    return fd;
}

// A flock names no process, so the holder also takes a record (POSIX) lock
// on the whole file, which F_GETLK reports with the holder's process id to
// any other process that asks (Holder). The kernel drops it with the
// process, and the programs the dock starts do not inherit it. It also goes
// when the process closes any descriptor of the file, so the dock opens the
// file once.
bool TakeRecordLock(int fd) {
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &record) == 0;
}

// The process holding the record lock of the file open as FD.
std::optional<pid_t> RecordHolder(int fd) {
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &record) != 0 || record.l_type == F_UNLCK || record.l_pid <= 0)
        return std::nullopt;
    return record.l_pid;
}

// The lock of NAME in FOLDER, or -1; HELDELSEWHERE is set when another
// process holds it. The holder removes the file when it ends, so a lock won
// on a file that lost its name meanwhile is given up and taken again on the
// file that bears the name now: one file, one holder, however many starts
// race.
int LockFile(int folder, const std::string& name, bool& heldElsewhere) {
    for (;;) {
        const int fd =
            ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            heldElsewhere = errno == EWOULDBLOCK;
            ::close(fd);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 &&
            ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            // A record lock that another process holds on the file names
            // that process to every later start, so it counts as the lock
            // held: the process named is always the one that runs.
            if (!TakeRecordLock(fd)) {
                heldElsewhere = true;
                ::close(fd);
                return -1;
            }
            // The sticky bit keeps the runtime folder's clean-up off it.
            ::fchmod(fd, S_ISVTX | S_IRUSR | S_IWUSR);
            return fd;
        }
        ::close(fd);
    }
}

} // namespace

std::string WindowsDirectoryKey(const std::string& windowsDirectory) {
    char key[17];
    std::snprintf(key, sizeof key, "%016llx",
                  static_cast<unsigned long long>(Fingerprint(CanonicalPath(windowsDirectory))));
    return key;
}

SingleInstance::SingleInstance(const std::string& windowsDirectory)
    : m_name(LockName(windowsDirectory)) {
    for (const std::string& folder : LockFolders()) {
        Hold hold{OpenPrivateFolder(folder), -1, folder + "/" + m_name};
        if (hold.folder < 0)
            continue;
        hold.file = LockFile(hold.folder, m_name, m_previousRuns);
        m_holds.push_back(hold);
        if (m_previousRuns)
            break;
    }
}

SingleInstance::~SingleInstance() {
    for (const Hold& hold : m_holds) {
        // Removed while still locked: a start that opened it meanwhile
        // sees the name gone and locks a new file.
        if (hold.file >= 0) {
            ::unlink(hold.path.c_str());
            ::close(hold.file);
        }
        ::close(hold.folder);
    }
}

std::vector<std::string> SingleInstance::LockPaths() const {
    std::vector<std::string> paths;
    for (const Hold& hold : m_holds)
        if (hold.file >= 0)
            paths.push_back(hold.path);
    return paths;
}

LockHolder SingleInstance::Holder() const {
    if (!m_previousRuns)
        return {};
    // The file is opened again by its name now: the holder asked for is the
    // one of the lock as it stands, after a dock that ended and the next.
    const Hold& kept = m_holds.back();
    LockHolder holder{kept.path, std::nullopt};
    const int fd = ::openat(kept.folder, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        holder.pid = RecordHolder(fd);
        ::close(fd);
    }
    return holder;
}

} // namespace platform
