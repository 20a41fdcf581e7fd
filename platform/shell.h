#pragma once
// Starting programs and documents. Results follow the Windows convention:
// 32 or more means started; below 32 is an error code (2 file not found,
// 3 path not found, 5 access denied, 8 out of memory, 11 bad executable,
// 31 no application for the document, ...).

#include "platform/window_handle.h"

#include <string_view>

namespace platform {

// Show commands: 1 normal; 2 minimized; 7 minimized without the focus.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMINNOACTIVE = 7;

class Shell {
public:
    virtual ~Shell() = default;

    // Starts FILE (a program, desktop entry, document or folder) with the
    // words of PARAMS, in DIR when DIR is not empty.
    virtual unsigned ShellExecute(HWND owner, std::string_view file, std::string_view params,
                                  std::string_view dir, int showCmd) = 0;

    // Starts a whole command line: its first word is the program.
    virtual unsigned WinExec(std::string_view commandLine, int showCmd) = 0;
};

} // namespace platform
