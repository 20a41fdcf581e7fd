#pragma once
// The writers' lock of one profile file: an advisory lock on a lock file
// beside the real file (".quaylet.ini.lock"), which the rename that replaces
// the file leaves in place. It also holds the directory open for the flush
// after the rename, and a note of a swap in flight, so that the next writer
// can finish one that a killed writer left half done.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ProfileWriteLock final {
public:
    // Waits until no other writer of TARGET holds the lock, at most about two
    // seconds; after that the lock is not had.
    explicit ProfileWriteLock(const std::string& target);
    ~ProfileWriteLock();
    ProfileWriteLock(const ProfileWriteLock&) = delete;
    ProfileWriteLock& operator=(const ProfileWriteLock&) = delete;

    bool Locked() const { return m_locked; }
    // Why the lock could not be had, for a message.
    const std::string& Problem() const { return m_problem; }
    int DirectoryFd() const { return m_directoryFd; }

    // The note in the lock file; writing fails when the lock file is another
    // user's and could be opened only for reading.
    bool WriteNote(std::string_view note) const;
    std::optional<std::string> ReadNote() const;
    // A note left in place only has the next writer look for a temporary
    // file that is gone by then.
    bool ClearNote() const;

private:
    int m_directoryFd = -1;
    int m_lockFd = -1;
    bool m_locked = false;
    std::string m_problem;
};

} // namespace platform
