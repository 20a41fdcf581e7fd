#pragma once
// What assistive technology is told of one part of a window that acts as a
// push button of its own: the name a screen reader speaks and where it lies.
// The window says what its parts are (CFrameWnd::GetAccessibleButtons) and
// what pressing one does (CFrameWnd::OnAccessiblePress).

#include "ui/types.h"

#include <string>

namespace ui {

struct AccessibleButton {
    std::string name; // bytes, as the window's own strings are kept
    CRect rect;       // client coordinates

    friend bool operator==(const AccessibleButton&, const AccessibleButton&) = default;
};

} // namespace ui
