/*
 * Starts child programs with posix_spawn, sharing one path that builds the argument array and
 * turns a failed start into an exception. RunChild sends the output to files, waits, and then
 * reads them back; with files in place of pipes, a child that prints a lot cannot block while the
 * parent waits. StartChild returns at once and leaves the waiting to its caller.
 */
#include "child_process.h"

#include "file_bytes.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>

extern char** environ;

namespace test_support {

namespace {

// The array borrows the characters of PROGRAM and ARGS, so both must outlive it. The casts only
// satisfy the C signature; posix_spawn does not change the strings.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int Spawn(const std::string& program, const std::vector<std::string>& args,
          const posix_spawn_file_actions_t* actions, char** envp) {
    std::vector<char*> argv = Argv(program, args);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, and PROGRAM is taken as a path, without a
    // search in PATH.
    if (::posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), envp) != 0)
        throw std::runtime_error("cannot start " + program);
    return pid;
}

} // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& windowsDirectory,
                     const std::optional<std::string>& output) {
    TempDir outputs;
    const std::string outPath = output.value_or(outputs / "out");
    const std::string errPath = outputs / "err";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);

    // The inherited QUAYLET_WINDIR is left out below, so the child sees exactly one value.
    std::vector<std::string> environment{"QUAYLET_WINDIR=" + windowsDirectory};
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("QUAYLET_WINDIR="))
            environment.emplace_back(*variable);
    }
    // Pointers are taken only once the list is complete, as a growing vector could move its
    // strings.
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const int pid = Spawn(program, args, &actions, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildResult result;
    // An exit with 3 gives 3; a child killed by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = output ? "" : ReadBytes(outPath).value_or("");
    result.err = ReadBytes(errPath).value_or("");
    return result;
}

// Only standard output is redirected; standard error stays that of the test.
int StartChild(const std::string& program, const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int pid = Spawn(program, args, &actions, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace test_support
