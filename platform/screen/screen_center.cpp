#include "platform/screen/screen_center.h"

namespace platform {

ScreenPoint CenteredOrigin(const ScreenArea& screen, int width, int height) {
    // C++ division truncates toward zero: -5 / 2 is -2.
    return {screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2};
}

} // namespace platform
