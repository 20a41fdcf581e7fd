#pragma once
// The dock's standing on an X11 desktop: an undecorated window of the
// normal type on every desktop, out of the task bar and the pager, with
// _NET_WM_STATE_ABOVE switched for keep-in-front. Everything here does
// nothing on other Qt platforms (offscreen tests).

#include <optional>
#include <string>

class QWindow;

namespace platform {

// Under a Wayland session the dock runs through XWayland, where its exact
// placement holds; an explicit QT_QPA_PLATFORM is left alone. Call before
// the Qt application is made.
void PreferX11Platform();

// Why Qt will find no X display, in one sentence that says how to name
// one; nothing when the display answers, or when QT_QPA_PLATFORM names a
// platform other than X11 (the offscreen one of the tests). Qt itself
// would abort at such a start.
std::optional<std::string> X11DisplayFault();

// Writes the hints on WINDOW's X window: the type and desktop always, the
// state atoms while it is withdrawn (neither mapped nor iconified: the
// state of an iconified window is the window manager's). Qt merges its own _NET_WM_STATE atoms
// with these at the next map, but rewrites the window type when it makes a
// new X window or its flags change, so callers apply them again before
// every show, after every new native window and after every flag change.
void ApplyPopupHints(QWindow& window, bool keepAbove);

// Sets or clears _NET_WM_STATE_ABOVE at once: on a mapped window through the
// window manager (which restacks without unmapping), and directly when no
// window manager runs; a withdrawn window just gets its property.
void SetKeepAbove(QWindow& window, bool keepAbove);

// Raises WINDOW and gives it the keyboard focus: through the window
// manager (_NET_ACTIVE_WINDOW, asked as a user's tool asks, which grants
// it), or directly when none runs.
void ActivateWindow(QWindow& window);

// Makes Qt's record of WINDOW's position the true one. When the window
// manager takes a new window into a frame it has yet to move into place,
// Qt may read the frame's first position, and the manager tells of no
// move later as the window did not move within its frame. Once the window
// is exposed the frame stands where it belongs: if Qt's record differs,
// the window gets the notice of its geometry the manager would send.
void CorrectStalePosition(QWindow& window);

// Sends what is queued for the X server now, so drawing made just before a
// blocking call reaches the screen.
void FlushWindowSystem();

} // namespace platform
