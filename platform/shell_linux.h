#pragma once
// Program starting on Linux. Decides what a name stands for (a program
// file, a desktop entry, a folder or a document), starts it without a
// shell, maps failures to the start error codes and honours the minimized
// show commands on X11. Splitting, spawning and GIO launching live in their
// own modules; this class only puts them together.

#include "platform/shell.h"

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
