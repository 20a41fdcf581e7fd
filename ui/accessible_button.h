#pragma once
// What assistive technology is told of one part of a window that acts as a
// push button of its own: the name a screen reader speaks and where it lies.
// The window says what its parts are, which one has the focus (CFrameWnd::GetAccessibleButtons) and
// what pressing one does (CFrameWnd::OnAccessiblePress).

#include "ui/types.h"

#include <string>

namespace ui {

struct AccessibleButton {
    std::string name;     // bytes, as the window's own strings are kept
    CRect rect;           // client coordinates
    bool focused = false; // the window is active and this part has the keyboard focus

    friend bool operator==(const AccessibleButton&, const AccessibleButton&) = default;
};

} // namespace ui
