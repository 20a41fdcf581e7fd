// A starting process for the start tests: starts PROGRAM with PARAMS through
// LinuxShell and ends at once, exit status 0 when the start succeeded.

#include "platform/shell/shell_linux.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    platform::LinuxShell shell;
    return shell.ShellExecute(nullptr, argv[1], argv[2], {}, platform::SW_SHOWNORMAL) >= 32 ? 0 : 1;
}
