#pragma once
// Starting a program file directly: posix_spawn with the program's own
// session, default signal dispositions and an empty mask, only descriptors
// 0-2 of the dock, and the dock's environment (child_environment.h). The failure of the exec comes
// back from the call itself, as an errno value mapped to a start error code.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

struct SpawnResult {
    pid_t pid = -1; // the started process, when error is 0
    int error = 0;  // errno of the failed start
};

// Starts PATH with argv = PATH followed by ARGS, in DIR when DIR is not
// empty, and with descriptor INPUT as its standard input when INPUT is not
// -1. The caller reaps the child.
SpawnResult SpawnProgram(const std::string& path, const std::vector<std::string>& args,
                         std::string_view dir, int input = -1);

// The start error code for a failed start's errno.
unsigned StartErrorFromErrno(int error);

} // namespace platform
