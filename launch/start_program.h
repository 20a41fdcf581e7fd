#pragma once
// Starting any program with the report of a failed start: StartProgram hands
// the texts to ShellExecute unchanged and, for a result below 32, shows the
// fixed message of the error code in a system-modal box.

#include "platform/message_box/message_box.h"
#include "platform/shell/shell.h"

#include <cstdint>
#include <string_view>

namespace launch {

// The fixed message of a start error code; codes without one of their own
// share the unknown-error message.
std::string_view StartErrorMessage(std::uint16_t code);

// Shows the message of CODE (caption "Quaylet", OK, exclamation icon,
// system modal) and returns when it has been closed.
void ReportStartError(platform::MessageBoxes& boxes, platform::HWND owner, std::uint16_t code);

// Starts PROGRAM with PARAMS in DIR through ShellExecute, with no operation,
// every text passed unchanged; a failure is reported.
void StartProgram(platform::Shell& shell, platform::MessageBoxes& boxes, platform::HWND owner,
                  std::string_view program, std::string_view params, std::string_view dir,
                  int showCmd);

} // namespace launch
