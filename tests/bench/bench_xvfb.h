#pragma once
// What the benchmarks that drive the real dock under a private X server
// share: their run again on a private X server, and a start of a program.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Runs this benchmark again on a private X server of SCREEN, once, through
// the project's one start of an X server (tools/with-x-server): INSIDE
// names the variable that tells the inner run. Returns only in the inner
// run (true), or when the server cannot be started (false).
inline bool RunInsideXvfb(const char* inside, int argc, char* argv[],
                          const char* screen = "1024x768x24") {
    if (std::getenv(inside))
        return true;
    setenv(inside, "1", 1);
    std::vector<std::string> args = {QUAYLET_WITH_X_SERVER, "--screen", screen};
    args.insert(args.end(), argv, argv + argc);
    std::vector<char*> xargv;
    for (std::string& arg : args)
        xargv.push_back(arg.data());
    xargv.push_back(nullptr);
    execv(xargv[0], xargv.data());
    std::perror(QUAYLET_WITH_X_SERVER);
    return false;
}

// ARGS started from PATH; -1 when they could not be.
inline pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// The dock's own corner of WORK for a benchmark: a Windows directory holding
// INI as quaylet.ini, a private runtime folder and home, and the X platform.
inline void PrepareDock(const std::filesystem::path& work, const std::string& ini) {
    namespace fs = std::filesystem;
    for (const char* sub : {"windir", "runtime"})
        fs::create_directories(work / sub);
    fs::permissions(work / "runtime", fs::perms::owner_all);
    std::FILE* file = std::fopen((work / "windir" / "quaylet.ini").c_str(), "w");
    if (file) {
        std::fputs(ini.c_str(), file);
        std::fclose(file);
    }
    setenv("QUAYLET_WINDIR", (work / "windir").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("HOME", work.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

} // namespace bench
