#pragma once
// The file side of the profile engine: opening a profile file for reading
// with its identity and change stamp, and the atomic, durable replacement of
// its bytes. Lines and sections are
// ProfileDocument's business.

#include "platform/profile/profile_lock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// A file larger than this is no dock configuration: reads give defaults and
// writes fail.
constexpr std::size_t kMaxProfileFileSize = 16u * 1024u * 1024u;

// Which file a name or descriptor refers to.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Identity and change stamp from fstat: while all of these stay the same the
// bytes are taken to be the same.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

enum class ProfileFileState {
    kMissing,  // no such file: it reads as empty and a write creates it
    kRegular,  // a regular file within the size limit
    kUnusable, // anything else: too big, not a regular file, unreadable
};

// An open profile file. FIFOs and devices are never read, and opening never
// blocks.
class ProfileFile final {
public:
    explicit ProfileFile(const std::string& path);
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    ProfileFileState State() const { return m_state; }
    const FileStamp& Stamp() const { return m_stamp; }
    FileIdentity Identity() const { return {m_stamp.device, m_stamp.inode}; }
    mode_t Mode() const { return m_mode; }
    uid_t Owner() const { return m_owner; }
    gid_t Group() const { return m_group; }
    // Why the file is unusable, for a message.
    const std::string& Problem() const { return m_problem; }

    int Descriptor() const { return m_fd; }

    // The whole file, read from its start; nothing when reading fails or the
    // file grew past the limit since it was opened.
    std::optional<std::string> ReadAll() const;
    // Whether the file holds exactly BYTES now.
    bool Holds(std::string_view bytes) const;
    // Whether a program has the file open for writing now; false where that
    // cannot be known (a file of another owner, a file system without
    // leases).
    bool IsOpenForWriting() const;
    // Waits until no program has the file open for writing, two seconds at
    // most; false when one still has. Where that cannot be known it does
    // not wait.
    bool WaitForWriters() const;
    // A file is read-only when its mode has no write bit, for root too (as
    // the read-only attribute is on Windows), or when this user may not
    // write it.
    bool IsReadOnly() const;

private:
    std::string m_path;
    int m_fd = -1;
    ProfileFileState m_state = ProfileFileState::kMissing;
    FileStamp m_stamp;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    std::string m_problem;
};

enum class ReplaceOutcome {
    kReplaced,
    kChangedMeanwhile, // another program saved TARGET since OLD was read
    kBusy,             // another program kept TARGET open for writing too long
    kFailed,
};

// Replaces TARGET, whose lock is held, by BYTES, unless another program has
// changed it since OLD was opened and read as OLDBYTES: a temporary file beside
// it with the old file's mode, owner and extended attributes (0666 less the
// umask for a new file), flushed, swapped in for TARGET, the directory
// flushed. The file swapped out shows whether anyone replaced or wrote the one
// that was read, once no program has it open for writing; if so it goes back
// in place. A file kept open for writing for seconds fails the write. Unless
// kReplaced, TARGET is as another program left it and the temporary file is
// gone; on kBusy and kFailed ERROR says why.
ReplaceOutcome ReplaceProfileFile(const ProfileWriteLock& lock, const std::string& target,
                                  std::string_view bytes, const ProfileFile& old,
                                  std::string_view oldBytes, std::string& error);

// Finishes a replacement of TARGET that a writer killed in the middle of its
// swap left half done: a save of another program that the swap took out of
// place goes back, and the temporary file goes. Called with the lock held,
// before the file is read.
void FinishInterruptedSwap(const ProfileWriteLock& lock, const std::string& target);

} // namespace platform
