#pragma once
// One dock per Windows directory: two docks on one quaylet.ini would write
// each other's sections back from memory. The first start holds an advisory
// lock for its whole life; the kernel drops it when the process ends, so a
// crashed dock never blocks the next start.

#include <string>

namespace platform {

class SingleInstance final {
public:
    // Tries to take the lock of WINDOWSDIRECTORY (created if missing, so its
    // real path names the lock): a file in $XDG_RUNTIME_DIR keyed by that
    // path, or in the directory itself when XDG_RUNTIME_DIR is unset.
    explicit SingleInstance(const std::string& windowsDirectory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running dock holds the lock. A lock that cannot be
    // made at all (no writable place) lets the dock run.
    bool PreviousInstanceRuns() const { return m_previousRuns; }

    // The lock file's path, for messages and tests.
    const std::string& LockPath() const { return m_lockPath; }

private:
    int m_fd = -1;
    bool m_previousRuns = false;
    std::string m_lockPath;
};

} // namespace platform
