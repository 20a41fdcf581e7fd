#pragma once
// One dock per Windows directory: two docks on one quaylet.ini would write
// each other's sections back from memory. The first start holds an advisory
// lock for its whole life; the kernel drops it when the process ends, so a
// crashed dock never blocks the next start.
//
// The lock is a file named by the Windows directory's real path, in folders
// of the user's own at places fixed by the user id alone, never by the
// environment, so every dock on one directory finds it whatever its
// XDG_RUNTIME_DIR or TMPDIR: /run/user/UID, which the system makes for the
// user at login and nobody else can make, and /tmp/quaylet-UID, made by the
// dock where there is no login folder (containers). A dock takes the lock in
// each of them that is usable, so a login folder that comes or goes while a
// dock runs lets no second one in. A folder that someone else owns, that is
// a link, or that others may enter is not used: another user can keep a
// dock from holding a lock there, never from starting. The Windows
// directory itself is left alone: it is made at the first write.
//
// The lock also names its holder's process, so a second start can tell the
// running dock from another program in its place on the session bus.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Sixteen hex digits that name WINDOWSDIRECTORY by its real path: the lock
// file's name and the dock's name on the session bus are made of them.
std::string WindowsDirectoryKey(const std::string& windowsDirectory);

// The lock file another dock holds, and that dock's process as the kernel
// reports it.
struct LockHolder {
    std::string path;
    std::optional<pid_t> pid;
};

class SingleInstance final {
public:
    // Tries to take the lock of WINDOWSDIRECTORY, which need not exist yet.
    explicit SingleInstance(const std::string& windowsDirectory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running dock holds the lock. A lock that cannot be
    // made at all (no usable folder) lets the dock run.
    bool PreviousInstanceRuns() const { return m_previousRuns; }

    // The lock files this dock holds, for messages and tests.
    std::vector<std::string> LockPaths() const;

    // When another dock runs: the lock file that kept this start out and the
    // process that holds it now (none once it ended).
    LockHolder Holder() const;

private:
    struct Hold {
        int folder = -1; // shared lock: keeps /tmp cleaners off the folder
        int file = -1;   // the exclusive lock itself
        std::string path;
    };
    std::string m_name; // of the lock file in each folder
    std::vector<Hold> m_holds;
    bool m_previousRuns = false;
};

} // namespace platform
