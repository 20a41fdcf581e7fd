#pragma once
// Where a window goes when it is centred: the middle of the primary screen,
// whatever the dock's edge, offset or owner. Pure arithmetic, so the rule
// is the same for every dialog and message box and testable without a
// display.

namespace platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The primary screen in logical pixels: its origin on the desktop (not 0,0
// when another screen lies left of or above it) and its size.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The top-left corner of a window of outer size WIDTH x HEIGHT (caption and
// frame included) centred on SCREEN. Each half of the difference is
// truncated toward zero, so a window 5 pixels wider than the screen starts
// 2 pixels left of it, not 3.
ScreenPoint CenteredOrigin(const ScreenArea& screen, int width, int height);

} // namespace platform
