#pragma once
// Starting programs and documents. Results follow the Windows convention:
// 32 or more means started; below 32 is one of the error codes below, each
// of which the start error report has a message for.

#include "platform/window_handle.h"

#include <string_view>

namespace platform {

// Show commands: 1 normal; 2 minimized; 7 minimized without the focus.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMINNOACTIVE = 7;

// The result of a start that succeeded.
inline constexpr unsigned kStarted = 33;

// Error codes of a start that failed.
inline constexpr unsigned kErrorFileNotFound = 2;
inline constexpr unsigned kErrorPathNotFound = 3;
inline constexpr unsigned kErrorAccessDenied = 5;
inline constexpr unsigned kErrorOutOfMemory = 8;
inline constexpr unsigned kErrorBadFormat = 11;
inline constexpr unsigned kErrorNoAssociation = 31;
// A Windows program, and no Wine to start it with.
inline constexpr unsigned kErrorNoWine = 25;
// Any other failure; reported with the unknown-error message.
inline constexpr unsigned kErrorUnknown = 1;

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
