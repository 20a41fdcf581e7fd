#include "platform/profile/profile_file.h"

#include "platform/profile/extended_attributes.h"
#include "platform/profile/profile_path.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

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

// Reads into BUFFER from OFFSET on; how much was read (less at the end of the
// file), or -1.
ssize_t ReadAt(int fd, char* buffer, std::size_t size, off_t offset) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got =
            ::pread(fd, buffer + filled, size - filled, offset + static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(filled);
}

std::optional<FileIdentity> IdentityOf(int directory, const std::string& name) {
    struct stat st {};
    if (::fstatat(directory, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

} // namespace

ProfileFile::ProfileFile(const std::string& path) : m_path(path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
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

std::optional<std::string> ProfileFile::ReadAll() const {
    if (m_state != ProfileFileState::kRegular)
        return std::string();
    // One byte more than the stamp's size shows whether the file has grown.
    std::string bytes(static_cast<std::size_t>(m_stamp.size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got =
            ReadAt(m_fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (got < 0)
            return std::nullopt;
        filled += static_cast<std::size_t>(got);
        if (filled < bytes.size())
            break;
        if (bytes.size() > kMaxProfileFileSize)
            return std::nullopt;
        bytes.resize(std::min(bytes.size() * 2, kMaxProfileFileSize + 1));
    }
    bytes.resize(filled);
    return bytes;
}

bool ProfileFile::Holds(std::string_view bytes) const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 ||
        static_cast<std::uint64_t>(st.st_size) != bytes.size())
        return false;
    char chunk[65536];
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t want = std::min(sizeof chunk, bytes.size() - offset);
        if (ReadAt(m_fd, chunk, want, static_cast<off_t>(offset)) != static_cast<ssize_t>(want) ||
            bytes.substr(offset, want) != std::string_view(chunk, want))
            return false;
        offset += want;
    }
    return true;
}

namespace {

enum class Writers { kNone, kSome, kUnknown };

// Whether any process has the file of FD open for writing: a read lease is
// granted only on a file that nobody writes. It is let go at once; should an
// open for writing come in between, the lease-break signal is one that is
// ignored unless handled, not SIGIO, which would end the program. Leases need
// the file's owner (or the capability) and a file system that has them;
// without, nothing is known.
Writers OpenWriters(int fd) {
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return Writers::kUnknown;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return Writers::kNone;
    }
    return errno == EAGAIN ? Writers::kSome : Writers::kUnknown;
}

} // namespace

bool ProfileFile::IsOpenForWriting() const {
    return m_fd >= 0 && OpenWriters(m_fd) == Writers::kSome;
}

bool ProfileFile::WaitForWriters() const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (IsOpenForWriting()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ProfileFile::IsReadOnly() const {
    return (m_mode & 0222) == 0 || ::faccessat(AT_FDCWD, m_path.c_str(), W_OK, AT_EACCESS) != 0;
}

namespace {

// The new bytes in the temporary file NAME of DIRECTORY, with the old file's
// mode, owner and attributes, flushed; the file's identity, or nothing with
// ERROR set.
std::optional<FileIdentity> WriteTemporary(int directory, const std::string& name,
                                           std::string_view bytes, const ProfileFile& old,
                                           std::string& error) {
    // One fixed name is enough while the lock is held; a file left behind by
    // a writer that was killed is simply replaced.
    ::unlinkat(directory, name.c_str(), 0);
    const bool existed = old.State() == ProfileFileState::kRegular;
    // Private until it has the old file's mode and access lists, so that it
    // never grants more than the old file did.
    const int fd =
        ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 existed ? 0600 : 0666);
    if (fd < 0) {
        error = Describe("cannot create", name);
        return std::nullopt;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok)
        error = Describe("cannot write", name);
    if (ok && existed) {
        // Root editing a user's file leaves it that user's; the mode goes on
        // after the owner, which may clear it, and the access lists after the
        // mode, whose group bits are their mask.
        ok = (::fchown(fd, old.Owner(), old.Group()) == 0 || errno == EPERM) &&
             ::fchmod(fd, old.Mode()) == 0;
        if (!ok)
            error = Describe("cannot set the mode of", name);
        if (ok && !CopyExtendedAttributes(old.Descriptor(), fd, error)) {
            ok = false;
            error = "cannot keep the attributes of the file: " + error;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Describe("cannot flush", name);
    }
    struct stat st {};
    if (ok && ::fstat(fd, &st) != 0) {
        ok = false;
        error = Describe("cannot examine", name);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Describe("cannot close", name);
    }
    if (!ok)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

// Puts TEMPORARY at TARGET where no file was: a file another program created
// meanwhile is not overwritten.
ReplaceOutcome Create(int directory, const std::string& temporary, const std::string& target,
                      std::string& error) {
    if (IdentityOf(directory, target))
        return ReplaceOutcome::kChangedMeanwhile;
    if (::renameat2(directory, temporary.c_str(), directory, target.c_str(), RENAME_NOREPLACE) == 0)
        return ReplaceOutcome::kReplaced;
    if (errno == EEXIST)
        return ReplaceOutcome::kChangedMeanwhile;
    // A file system without that rename may still refuse a hard link over an
    // existing name; one without either has only the check above.
    if (errno == EINVAL) {
        if (::linkat(directory, temporary.c_str(), directory, target.c_str(), 0) == 0)
            return ReplaceOutcome::kReplaced;
        if (errno == EEXIST)
            return ReplaceOutcome::kChangedMeanwhile;
        if (::renameat(directory, temporary.c_str(), directory, target.c_str()) == 0)
            return ReplaceOutcome::kReplaced;
    }
    error = Describe("cannot create", target);
    return ReplaceOutcome::kFailed;
}

// Which file was read and which is to go in for it, each with a digest of
// its bytes: noted in the lock file for the moment of the swap.
struct SwapNote {
    FileIdentity read;
    std::uint64_t readDigest = 0;
    FileIdentity written;
    std::uint64_t writtenDigest = 0;
};

std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return hash;
}

std::string FormatNote(const SwapNote& note) {
    char text[160];
    std::snprintf(text, sizeof text, "swap %llu %llu %llu %llu %llu %llu\n",
                  static_cast<unsigned long long>(note.read.device),
                  static_cast<unsigned long long>(note.read.inode),
                  static_cast<unsigned long long>(note.readDigest),
                  static_cast<unsigned long long>(note.written.device),
                  static_cast<unsigned long long>(note.written.inode),
                  static_cast<unsigned long long>(note.writtenDigest));
    return text;
}

// A note without the written file's digest (a writer before it was noted)
// cannot prove anything and is taken as none.
std::optional<SwapNote> ParseNote(const std::string& text) {
    unsigned long long values[6];
    if (std::sscanf(text.c_str(), "swap %llu %llu %llu %llu %llu %llu", &values[0], &values[1],
                    &values[2], &values[3], &values[4], &values[5]) != 6)
        return std::nullopt;
    return SwapNote{{values[0], values[1]}, values[2], {values[3], values[4]}, values[5]};
}

// Whether the file at PATH is the file WRITTEN with bytes of DIGEST, and
// nobody is writing it: a file edited in place keeps its identity, so only
// the bytes tell it from the one a writer left.
bool IsAsWritten(const std::string& path, FileIdentity written, std::uint64_t digest) {
    const ProfileFile file(path);
    if (file.State() != ProfileFileState::kRegular || file.Identity() != written ||
        !file.WaitForWriters())
        return false;
    const std::optional<std::string> bytes = file.ReadAll();
    return bytes && Digest(*bytes) == digest;
}

std::string TemporaryName(const std::string& name) {
    return "." + name + ".quaylet-new";
}

// Swaps TEMPORARY (the file WRITTEN) in for TARGET, which must still be the
// file OLD that was read as OLDBYTES.
ReplaceOutcome Exchange(const ProfileWriteLock& lock, const std::string& temporary,
                        const std::string& target, FileIdentity written, std::string_view bytes,
                        const ProfileFile& old, std::string_view oldBytes, std::string& error) {
    const int directory = lock.DirectoryFd();
    // A program that rewrites the file in place may be part way through: its
    // save is whole only once it has closed the file.
    const auto writing = [&] {
        error = target + " is kept open for writing by another program";
        return ReplaceOutcome::kBusy;
    };
    if (!old.WaitForWriters())
        return writing();
    if (IdentityOf(directory, target) != old.Identity() || !old.Holds(oldBytes))
        return ReplaceOutcome::kChangedMeanwhile;
    const auto exchange = [&] {
        return ::renameat2(directory, temporary.c_str(), directory, target.c_str(),
                           RENAME_EXCHANGE) == 0;
    };
    // Should this writer be killed before the check below, the next one
    // finds the note and puts back what another program saved.
    lock.WriteNote(FormatNote({old.Identity(), Digest(oldBytes), written, Digest(bytes)}));
    struct ClearNoteAtEnd {
        const ProfileWriteLock& lock;
        ~ClearNoteAtEnd() { lock.ClearNote(); }
    } clearNote{lock};
    if (!exchange()) {
        if (errno == ENOENT)
            return ReplaceOutcome::kChangedMeanwhile; // removed since the check
        // A file system without the swap has only the check above.
        if (errno == EINVAL &&
            ::renameat(directory, temporary.c_str(), directory, target.c_str()) == 0)
            return ReplaceOutcome::kReplaced;
        error = Describe("cannot replace", target);
        return ReplaceOutcome::kFailed;
    }
    // The file swapped out is in hand: it must be the one read, and unwritten
    // once every program that opened it for writing before the swap is done.
    const bool settled = old.WaitForWriters();
    if (settled && IdentityOf(directory, temporary) == old.Identity() && old.Holds(oldBytes))
        return ReplaceOutcome::kReplaced;
    // Another program saved in the moment before the swap: its file goes back.
    // Should yet another save have replaced ours meanwhile, that newest one
    // goes back instead.
    if (exchange() && IdentityOf(directory, temporary) != written)
        exchange();
    return settled ? ReplaceOutcome::kChangedMeanwhile : writing();
}

} // namespace

ReplaceOutcome ReplaceProfileFile(const ProfileWriteLock& lock, const std::string& target,
                                  std::string_view bytes, const ProfileFile& old,
                                  std::string_view oldBytes, std::string& error) {
    const int directory = lock.DirectoryFd();
    const std::string name = BaseName(target);
    const std::string temporary = TemporaryName(name);
    const std::optional<FileIdentity> written =
        WriteTemporary(directory, temporary, bytes, old, error);
    ReplaceOutcome outcome = ReplaceOutcome::kFailed;
    if (written) {
        outcome = old.State() == ProfileFileState::kRegular
                      ? Exchange(lock, temporary, name, *written, bytes, old, oldBytes, error)
                      : Create(directory, temporary, name, error);
    }
    // Left under the temporary name: the old file swapped out, or the new one
    // when it did not go in.
    ::unlinkat(directory, temporary.c_str(), 0);
    if (outcome == ReplaceOutcome::kReplaced && ::fsync(directory) != 0) {
        error = Describe("cannot flush the directory of", target);
        return ReplaceOutcome::kFailed;
    }
    return outcome;
}

void FinishInterruptedSwap(const ProfileWriteLock& lock, const std::string& target) {
    const std::optional<std::string> text = lock.ReadNote();
    const std::optional<SwapNote> note = text ? ParseNote(*text) : std::nullopt;
    if (!note)
        return;
    const int directory = lock.DirectoryFd();
    const std::string name = BaseName(target);
    const std::string temporary = TemporaryName(name);
    const std::string leftPath = DirectoryOf(target) + "/" + temporary;
    const ProfileFile left(leftPath);
    // The file left under the temporary name is the new one that never went
    // in, the old one as it was read, or another program's save that the
    // swap took out of place; only that save goes back, and only while the
    // file in place is byte for byte the killed writer's: a save made since,
    // in place or by rename, is newer and stays.
    if (left.State() == ProfileFileState::kRegular && left.Identity() != note->written &&
        left.WaitForWriters()) {
        const std::optional<std::string> bytes = left.ReadAll();
        const bool asRead =
            left.Identity() == note->read && bytes && Digest(*bytes) == note->readDigest;
        const auto swap = [&] {
            return ::renameat2(directory, temporary.c_str(), directory, name.c_str(),
                               RENAME_EXCHANGE) == 0;
        };
        // Checked again once swapped out: an edit in place that came between
        // the check and the swap goes back in.
        if (!asRead && IsAsWritten(target, note->written, note->writtenDigest) && swap() &&
            !IsAsWritten(leftPath, note->written, note->writtenDigest))
            swap();
    }
    ::unlinkat(directory, temporary.c_str(), 0);
    ::fsync(directory);
    lock.ClearNote();
}

} // namespace platform
