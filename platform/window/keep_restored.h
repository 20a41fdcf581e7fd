#pragma once
// Windows that must never stay iconified: the dock, which has no task-bar
// entry to come back from, and the dialogs and message boxes that block it
// while they are open. Some window managers (openbox) offer to minimize
// every dialog whatever its hints ask, and iconify the dialog's owner with
// it; such a window shows itself again at once, and the window manager
// brings its owner and the windows it owns back with it.

class QWidget;

namespace platform {

// From now on WINDOW leaves the minimized state as soon as it enters it.
void KeepRestored(QWidget& window);

} // namespace platform
