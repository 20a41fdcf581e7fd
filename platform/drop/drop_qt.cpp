#include "platform/drop.h"
#include "platform/qt_window.h"

namespace platform {

void DragAcceptFiles(HWND window, bool accept) {
    if (QWidget* widget = ToWidget(window))
        widget->setAcceptDrops(accept);
}

} // namespace platform
