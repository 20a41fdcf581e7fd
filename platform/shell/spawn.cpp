/*
 * Programs are started through posix_spawn, detached from the dock's session, signal settings and
 * open files. SpawnProgram has Prepare fill in a SpawnSetup, and only if that succeeds hands its
 * attributes and actions to the spawn call together with the argument and environment arrays.
 * Failures travel as errno values beside a pid of -1, and StartErrorFromErrno turns them into the
 * codes that Shell returns.
 */
#include "platform/shell/spawn.h"

#include "platform/shell/child_environment.h"
#include "platform/shell/shell.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <unistd.h>

namespace platform {

namespace {

// posix_spawn's attribute and file-action objects, released on every path.
class SpawnSetup {
public:
    SpawnSetup() {
        // Each result is remembered so that the destructor destroys only what was initialised.
        m_attrOk = ::posix_spawnattr_init(&m_attr) == 0;
        m_actionsOk = ::posix_spawn_file_actions_init(&m_actions) == 0;
    }
    ~SpawnSetup() {
        if (m_attrOk)
            ::posix_spawnattr_destroy(&m_attr);
        if (m_actionsOk)
            ::posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Fills in the attributes; an errno value when one could not be set.
    int Prepare(std::string_view dir, int input) {
        if (!m_attrOk || !m_actionsOk)
            return ENOMEM;
        sigset_t all;
        sigset_t none;
        // Ignored signals and the signal mask survive an exec, so the child is given default
        // handling for all signals and an empty mask. The two sets take effect only through the
        // flags set below.
        sigfillset(&all);
        sigemptyset(&none);
        // With a new session the child's pid is also its session id, which the minimize watch
        // relies on to recognise windows of its descendants.
        if (int e = ::posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                            POSIX_SPAWN_SETSIGMASK))
            return e;
        if (int e = ::posix_spawnattr_setsigdefault(&m_attr, &all))
            return e;
        if (int e = ::posix_spawnattr_setsigmask(&m_attr, &none))
            return e;
        // File actions run in the order they are added, so the copy to standard input must precede
        // the closing. With input 7, descriptor 7 is copied onto 0 and then closed with everything
        // from 3 up. A negative input leaves standard input as inherited.
        if (input >= 0)
            if (int e = ::posix_spawn_file_actions_adddup2(&m_actions, input, STDIN_FILENO))
                return e;
        // Whatever the dock has open (its X connection, lock files, the
        // profile) stays with the dock.
        if (int e = ::posix_spawn_file_actions_addclosefrom_np(&m_actions, 3))
            return e;
        if (!dir.empty()) {
            // The copy supplies the terminating null that a string_view does not promise.
            m_dir.assign(dir);
            if (int e = ::posix_spawn_file_actions_addchdir_np(&m_actions, m_dir.c_str()))
                return e;
        }
        return 0;
    }

    const posix_spawnattr_t* Attributes() const { return &m_attr; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

private:
    posix_spawnattr_t m_attr{};
    posix_spawn_file_actions_t m_actions{};
    bool m_attrOk = false;
    bool m_actionsOk = false;
    std::string m_dir;
};

} // namespace

SpawnResult SpawnProgram(const std::string& path, const std::vector<std::string>& args,
                         std::string_view dir, int input) {
    SpawnSetup setup;
    if (int e = setup.Prepare(dir, input))
        return {-1, e};

    std::vector<char*> argv;
    // Two extra places hold the program's path as the first argument and the closing null pointer:
    // two arguments make four entries.
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> environment = ChildEnvironment();
    pid_t pid = -1;
    // glibc reports a failed exec (and a failed chdir) from the call itself.
    if (int e = ::posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attributes(), argv.data(),
                              environment.data()))
        return {-1, e};
    return {pid, 0};
}

// Meant for failures only: 0 would also fall through to kErrorUnknown.
unsigned StartErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return kErrorFileNotFound;
    case ENOTDIR:
        return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY: // the program is being written: a sharing error
        return kErrorAccessDenied;
    case ENOMEM:
    case EAGAIN:
        return kErrorOutOfMemory;
    case ENOEXEC:
    case ELIBBAD:
        return kErrorBadFormat;
    default:
        return kErrorUnknown;
    }
}

} // namespace platform
