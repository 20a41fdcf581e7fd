#pragma once
// One dock per Windows directory: two docks on one quaylet.ini would write
// each other's sections back from memory. The first start holds an advisory
// lock for its whole life; the kernel drops it when the process ends, so a
// crashed dock never blocks the next start.

#include <string>

namespace platform {

class SingleInstance final {
public:
    // Tries to take the lock of WINDOWSDIRECTORY, which need not exist yet:
    // a file keyed by the directory's real path, in $XDG_RUNTIME_DIR or,
    // when that is unset, in a directory of the user's own under $TMPDIR
    // (default /tmp).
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
