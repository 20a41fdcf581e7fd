#pragma once
// Window handles of the Qt side: a handle is the top-level QWidget itself.

#include "platform/window_handle.h"

#include <QWidget>

namespace platform {

inline HWND ToHwnd(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}
inline QWidget* ToWidget(HWND window) {
    return reinterpret_cast<QWidget*>(window);
}

} // namespace platform
