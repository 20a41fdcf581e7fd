/*
 * Asks an X11 window manager how large a window's frame will be, and tells it which decorations a
 * dialog wants. FrameMarginsBeforeShow sends a request through the root window, polls the window's
 * own property for the answer and converts it to logical pixels, falling back to Qt's margins when
 * no answer comes. AskForDialogFrame is independent of that and just replaces the window's Motif
 * hints.
 */
#include "platform/window/frame_extents.h"
#include "platform/window/xcb_calls.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <unistd.h>

namespace platform {
namespace {

// The window manager answers within a few of its round trips; this bounds
// the wait when it does not.
constexpr int kPolls = 50;
// 50 polls of 2000 microseconds bound the sleeping at 100 ms, spent blocking the calling thread.
constexpr useconds_t kPollMicroseconds = 2000;

// Whether the window manager lists FEATURE among the atoms it supports. Asking first spares the
// full polling wait where no answer would come.
bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    auto reply = GetProperty(connection, root, InternAtom(connection, "_NET_SUPPORTED"),
                             XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four of them.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The extents in the X server's pixels; nothing when no window manager
// announces them.
std::optional<FrameExtents> RequestFrameExtents(QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, so the request has a window to name
    // before the first show.
    const auto target = static_cast<xcb_window_t>(window.winId());
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem <= 0)
        return std::nullopt;
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    if (!Supports(connection, root, request))
        return std::nullopt;

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = request;
    // The event names the target window but goes to the root, with the masks under which a window
    // manager listens there.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    for (int poll = 0; poll < kPolls; ++poll) {
        auto reply = GetProperty(connection, target, extents, XCB_ATOM_CARDINAL, 4);
        // Four 32-bit values make 16 bytes; any other size or format counts as no answer yet.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* sides =
                static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            // The property lists left, right, top, bottom, the order of FrameExtents; QMargins
            // takes left, top, right, bottom, so the caller reorders them.
            return FrameExtents{static_cast<int>(sides[0]), static_cast<int>(sides[1]),
                                static_cast<int>(sides[2]), static_cast<int>(sides[3])};
        }
        usleep(kPollMicroseconds);
    }
    return std::nullopt;
}

} // namespace

QMargins FrameMarginsBeforeShow(QWindow& window) {
    const std::optional<FrameExtents> extents = RequestFrameExtents(window);
    if (!extents)
        return window.frameMargins();
    // Scaled windows (QT_SCALE_FACTOR) are placed in logical pixels.
    const qreal ratio = window.devicePixelRatio();
    // At a ratio of 1.5, a 45 pixel caption becomes a top margin of 30.
    const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(extents->left), logical(extents->top), logical(extents->right),
                    logical(extents->bottom));
}

void AskForDialogFrame(QWindow& window, bool systemMenu) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // The fields and bits of _MOTIF_WM_HINTS.
    constexpr std::uint32_t kFunctionsGiven = 1, kDecorationsGiven = 2;
    constexpr std::uint32_t kMove = 4, kClose = 32;
    constexpr std::uint32_t kBorder = 2, kTitle = 8, kMenu = 16;
    // The first field says which of the following ones count. With SYSTEM_MENU the fields are 3,
    // 36, 26, 0, 0; without it 3, 4, 10, 0, 0.
    const std::uint32_t hints[5] = {kFunctionsGiven | kDecorationsGiven,
                                    kMove | (systemMenu ? kClose : 0),
                                    kBorder | kTitle | (systemMenu ? kMenu : 0), 0, 0};
    xcb_connection_t* connection = x11->connection();
    // The Motif hints use one atom both as the property's name and as its type.
    const xcb_atom_t atom = InternAtom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom, atom, 32, 5, hints);
}

} // namespace platform
