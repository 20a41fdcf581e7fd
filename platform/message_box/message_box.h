#pragma once
// Message boxes: the dock's warnings, start errors and confirmations.

#include "platform/window_handle.h"

#include <string_view>

namespace platform {

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONINFORMATION = 0x0040;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows TEXT under CAPTION and returns the button chosen (IDOK, IDCANCEL).
    virtual int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                           unsigned type) = 0;
};

} // namespace platform
