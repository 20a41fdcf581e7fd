/*
 * Answers two metric queries by index: display sizes are asked of the screen on each call, the
 * icon size is a constant.
 */
#include "platform/screen/screen.h"

namespace platform {

int GetDeviceCaps(const Screen& screen, int index) {
    switch (index) {
    case HORZRES:
        return screen.PrimaryScreenArea().width;
    case VERTRES:
        return screen.PrimaryScreenArea().height;
    default:
        return 0;
    }
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? kIconSide : 0;
}

} // namespace platform
