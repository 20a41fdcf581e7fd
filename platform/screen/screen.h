#pragma once
// Screen metrics: the primary screen's size and place in logical pixels,
// the system icon size, and a watch that reports when the primary screen
// changes (a monitor plugged in or out, a new resolution). The screen is a
// service handed down with the others, so a test can give its own size.

#include "platform/screen/screen_center.h"

#include <functional>
#include <memory>

namespace platform {

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
// GetSystemMetrics indexes.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// The side of the system icon size, SM_CXICON x SM_CYICON: icons are drawn
// at 32 x 32.
inline constexpr int kIconSide = 32;

// Reports changes of the primary screen until it is destroyed.
class ScreenWatch {
public:
    virtual ~ScreenWatch() = default;
};

class Screen {
public:
    virtual ~Screen() = default;

    // The primary screen's place on the desktop and its size, in logical
    // pixels so the dock is measured alike on ordinary and high-density
    // screens; all 0 when there is no screen. A primary screen to the right
    // of another one does not start at x 0.
    virtual ScreenArea PrimaryScreenArea() const = 0;

    // Calls CHANGED whenever the primary screen's size or place changes, or
    // another screen becomes the primary one, until the watch is destroyed.
    virtual std::unique_ptr<ScreenWatch> WatchPrimaryScreen(std::function<void()> changed) = 0;
};

// HORZRES and VERTRES of SCREEN's primary screen; 0 for any other index.
int GetDeviceCaps(const Screen& screen, int index);

// SM_CXICON and SM_CYICON: kIconSide; 0 for any other index.
int GetSystemMetrics(int index);

} // namespace platform
