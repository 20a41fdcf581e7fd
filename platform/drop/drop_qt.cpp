/*
 * Switches a widget's drop acceptance; a handle that yields no widget is ignored.
 */
#include "platform/drop/drop.h"
#include "platform/window/widget_handle.h"

namespace platform {

void DragAcceptFiles(HWND window, bool accept) {
    if (QWidget* widget = ToWidget(window))
        widget->setAcceptDrops(accept);
}

} // namespace platform
