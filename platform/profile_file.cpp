/*
 * Reads a profile file through one descriptor and replaces it as a whole. Opening classifies the
 * file as regular, missing or unusable and records its stamp, mode and ownership from that same
 * descriptor, which reading then uses. A replacement is written to a temporary file beside the
 * target, given the old file's mode and owner, flushed and renamed over it; the caller passes in
 * the write lock, whose directory descriptor is flushed last to make the rename durable.
 */
#include "platform/profile_file.h"

#include "platform/profile_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Reads errno, so it has to run straight after the failed call, before another one changes it.
std::string Describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ProfileFile::ProfileFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        // Only ENOENT counts as missing, which leaves no problem text; a refused permission, say,
        // makes the file unusable.
        m_state = errno == ENOENT ? ProfileFileState::kMissing : ProfileFileState::kUnusable;
        if (m_state == ProfileFileState::kUnusable)
            m_problem = Describe("cannot open", path);
        return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        m_state = ProfileFileState::kUnusable;
        m_problem = Describe("cannot examine", path);
        return;
    }
    m_stamp = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim),
               Nanoseconds(st.st_ctim)};
    m_mode = st.st_mode & 07777;
    m_owner = st.st_uid;
    m_group = st.st_gid;
    if (!S_ISREG(st.st_mode)) {
        m_state = ProfileFileState::kUnusable;
        m_problem = path + " is not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > kMaxProfileFileSize) {
        m_state = ProfileFileState::kUnusable;
        m_problem = path + " is larger than 16 MB";
    } else {
        m_state = ProfileFileState::kRegular;
    }
}

ProfileFile::~ProfileFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// A missing or unusable file gives empty text, not nullopt, so a caller tells these cases by the
// state. nullopt means a failed read or a file that outgrew the limit after it was opened.
std::optional<std::string> ProfileFile::ReadAll() {
    if (m_state != ProfileFileState::kRegular)
        return std::string();
    // One byte more than the recorded size leaves room for the read that finds the end: a 100-byte
    // file gets 101 bytes, and once 100 are filled the next read returns 0 without the buffer
    // growing.
    std::string bytes(static_cast<std::size_t>(m_stamp.size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxProfileFileSize)
                return std::nullopt;
            // A file that grew since fstat doubles the buffer, up to one byte past the limit;
            // filling that byte proves the file too large.
            bytes.resize(std::min(bytes.size() * 2, kMaxProfileFileSize + 1));
        }
        ssize_t got = ::read(m_fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kMaxProfileFileSize)
        return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

bool ReplaceProfileFile(const ProfileWriteLock& lock, const std::string& target,
                        std::string_view bytes, const ProfileFile& old, std::string& error) {
    // One fixed name is enough while the lock is held; a file left behind by
    // a writer that was killed is simply replaced.
    const std::string temporary = DirectoryOf(target) + "/." + BaseName(target) + ".quaylet-new";
    ::unlink(temporary.c_str());
    const bool existed = old.State() == ProfileFileState::kRegular;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    existed ? old.Mode() : 0666);
    if (fd < 0) {
        error = Describe("cannot create", temporary);
        return false;
    }
    bool ok = true;
    if (existed) {
        // The umask must not narrow the mode of a file that already exists;
        // and root editing a user's file leaves it that user's.
        ok = ::fchmod(fd, old.Mode()) == 0;
        // An ordinary user may not give a file away, so EPERM is accepted and the file stays the
        // writer's.
        if (ok && ::fchown(fd, old.Owner(), old.Group()) != 0 && errno != EPERM)
            ok = false;
        if (!ok)
            error = Describe("cannot set the mode of", temporary);
    }
    if (ok && !WriteAll(fd, bytes)) {
        ok = false;
        error = Describe("cannot write", temporary);
    }
    // Flushed before the rename, so that a crash does not leave the target's name on incomplete
    // contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Describe("cannot flush", temporary);
    }
    // The descriptor is closed even after a failure, whose message is then kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Describe("cannot close", temporary);
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = Describe("cannot replace", target);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The target already holds the new bytes here; false means that the rename itself may not
    // survive a crash.
    if (::fsync(lock.DirectoryFd()) != 0) {
        error = Describe("cannot flush the directory of", target);
        return false;
    }
    return true;
}

} // namespace platform
