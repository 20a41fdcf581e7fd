#pragma once
// The frame an X11 window manager will put around a window, asked for
// before the window is first shown (EWMH _NET_REQUEST_FRAME_EXTENTS), so a
// dialog can centre its outer rectangle before it appears.

#include <optional>

class QWindow;

namespace platform {

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// WINDOW's frame as its window manager announces it; nothing off X11 or
// when no window manager that answers such requests is running.
std::optional<FrameExtents> RequestFrameExtents(QWindow& window);

} // namespace platform
