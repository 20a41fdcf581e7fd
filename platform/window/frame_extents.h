#pragma once
// The frame an X11 window manager puts around a dialog: the buttons it asks
// for, and the frame's size asked for before the window is first shown
// (EWMH _NET_REQUEST_FRAME_EXTENTS), so a dialog or message box can place
// its outer rectangle before it appears.

#include <QMargins>

class QWindow;

namespace platform {

// WINDOW's frame in its logical pixels as its window manager announces it;
// off X11, or when no window manager that answers such requests runs, what
// Qt knows of it (nothing before the first show).
QMargins FrameMarginsBeforeShow(QWindow& window);

// Asks for a dialog's frame (Motif hints, which most window managers
// follow): a caption and a border, a close button and the window menu when
// SYSTEM_MENU, and never a minimize or maximize button or resizing. Qt
// writes hints of its own, without the caption's when a window has no
// buttons, whenever a window's flags change: call this after. Nothing off
// X11.
void AskForDialogFrame(QWindow& window, bool systemMenu);

} // namespace platform
