/*
 * Starts a program through the shell and turns a failed start into a message box. StartProgram
 * hands its arguments to ShellExecute and passes a result below 32 to ReportStartError, which
 * looks up the text with StartErrorMessage. The Run dialog starts its line through WinExec and
 * calls ReportStartError itself, so both ways of starting share one set of texts.
 */
#include "launch/start_program.h"

#include "res/strings.h"

#include <array>
#include <utility>

namespace launch {

namespace {

constexpr std::string_view kUnknownError =
    "An unknown error occurred when attempting to run this application.";

// The codes have gaps, so each row carries its own. The size is written out: a row added without
// raising 17 does not compile.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 17> kStartErrors{{
    {0, "System is out of memory, executable file is corrupt, or relocations are invalid."},
    {2, "File was not found."},
    {3, "Path was not found."},
    {5, "Attempt was made to dynamically link to a task, or there was a sharing or "
        "network-protection error."},
    {6, "Library requires separate data segments for each task."},
    {8, "There is insufficient memory to start the application."},
    {10, "Windows version is incorrect."},
    {11, "Executable file is invalid. Either it is not a Windows application or there is an "
         "error in the .EXE image."},
    {12, "Application was designed for a different operating system."},
    {13, "Application was designed for MS-DOS 4.0."},
    {14, "Type of executable file is unknown."},
    {15, "Attempt was made to load a real-mode application (developed for an earlier version of "
         "Windows)."},
    {16, "Attempt was made to load a second instance of an executable file containing multiple "
         "data segments that were not marked read-only."},
    {19, "Attempt was made to load a compressed executable file. The file must be decompressed "
         "before it can be loaded."},
    {20, "Dynamic-link library (DLL) file is invalid. One of the DLLs required to run this "
         "application are corrupt."},
    {21, "Application requires Microsoft Windows 32-bit extensions."},
    {platform::kErrorNoWine, "This is a Windows program: install Wine to start it."},
}};

} // namespace

// Code 2 gives "File was not found."; 4 has no row and gives kUnknownError. The view points at a
// string literal, so it stays valid after the return.
std::string_view StartErrorMessage(std::uint16_t code) {
    for (const auto& [known, message] : kStartErrors)
        if (known == code)
            return message;
    return kUnknownError;
}

void ReportStartError(platform::MessageBoxes& boxes, platform::HWND owner, std::uint16_t code) {
    boxes.MessageBox(owner, StartErrorMessage(code), res::kProgramCaption,
                     platform::MB_OK | platform::MB_ICONEXCLAMATION | platform::MB_SYSTEMMODAL);
}

// The caller learns nothing of a failure: CParamsDlg closes after this call either way.
void StartProgram(platform::Shell& shell, platform::MessageBoxes& boxes, platform::HWND owner,
                  std::string_view program, std::string_view params, std::string_view dir,
                  int showCmd) {
    const auto result =
        static_cast<std::uint16_t>(shell.ShellExecute(owner, program, params, dir, showCmd));
    // 32 itself counts as started; 31 is reported, with the unknown-error text.
    if (result < 32)
        ReportStartError(boxes, owner, result);
}

} // namespace launch
