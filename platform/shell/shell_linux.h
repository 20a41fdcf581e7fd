#pragma once
// Program starting on Linux: decides what a name stands for (a program
// file, a desktop entry, a folder or a document) and starts it without a
// shell, with the minimized show commands honoured on X11. Splitting,
// spawning, GIO launching and the watch are modules of their own.

#include "platform/shell/shell.h"

#include <string>
#include <vector>

namespace platform {

class LinuxShell final : public Shell {
public:
    unsigned ShellExecute(HWND owner, std::string_view file, std::string_view params,
                          std::string_view dir, int showCmd) override;
    unsigned WinExec(std::string_view commandLine, int showCmd) override;

private:
    unsigned Start(std::string_view file, const std::vector<std::string>& words,
                   std::string_view dir, int showCmd);
};

} // namespace platform
