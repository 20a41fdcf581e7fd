#pragma once
// Screen metrics: the primary screen's size and place in logical pixels,
// the system icon size, and a watch that reports when the primary screen
// changes (a monitor plugged in or out, a new resolution).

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

// HORZRES and VERTRES of the primary screen in logical pixels, so the dock
// is measured alike on ordinary and high-density screens; 0 for any other
// index or when there is no screen.
int GetDeviceCaps(int index);

// SM_CXICON and SM_CYICON: kIconSide; 0 for any other index.
int GetSystemMetrics(int index);

// The primary screen's top-left corner on the desktop: a primary screen to
// the right of another one does not start at x 0.
struct ScreenOrigin {
    int x = 0;
    int y = 0;
};
ScreenOrigin PrimaryScreenOrigin();

// The primary screen's place and size together, which windows centre on.
ScreenArea PrimaryScreenArea();

// Calls CHANGED whenever the primary screen's size or place changes, or
// another screen becomes the primary one, until the watch is destroyed.
class ScreenWatch final {
public:
    explicit ScreenWatch(std::function<void()> changed);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

private:
    struct Connections;
    std::unique_ptr<Connections> m_connections;
};

} // namespace platform
