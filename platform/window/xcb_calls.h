#pragma once
// The xcb calls the X11 pieces of the platform layer share: an interned
// atom and a window property, with replies freed on their own, requests
// to the window manager, and a disconnect that loses none of them.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace platform {

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The atom of NAME, XCB_ATOM_NONE when the server does not answer.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Up to LENGTH 32-bit units of WINDOW's PROPERTY of TYPE; empty when the
// window is gone.
inline XcbReply<xcb_get_property_reply_t> GetProperty(xcb_connection_t* connection,
                                                      xcb_window_t window, xcb_atom_t property,
                                                      xcb_atom_t type, std::uint32_t length) {
    return {xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, property, type, 0, length),
                nullptr),
            &std::free};
}

// Sends the client message TYPE about WINDOW, with DATA, to ROOT, where the
// window manager takes its requests (EWMH and ICCCM).
inline void SendToWindowManager(xcb_connection_t* connection, xcb_window_t root,
                                xcb_window_t window, xcb_atom_t type,
                                const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Asks the window manager to activate WINDOW (ACTIVE_WINDOW is the atom
// _NET_ACTIVE_WINDOW) as a tool of the user's asks for them, a pager or a
// key binding running our command line, which window managers grant as a
// user's action rather than refusing it as an application stealing the
// focus.
inline void RequestActiveWindow(xcb_connection_t* connection, xcb_window_t root,
                                xcb_window_t window, xcb_atom_t activeWindow) {
    constexpr std::uint32_t kSourceUserTool = 2;
    SendToWindowManager(connection, root, window, activeWindow,
                        {kSourceUserTool, XCB_CURRENT_TIME, 0, 0, 0});
}

// Closes CONNECTION once the server has handled every request sent on it.
// xcb_disconnect alone may lose them: an X server that sees the socket hang
// up closes the client without reading what is still queued there.
inline void DisconnectAfterRoundTrip(xcb_connection_t* connection) {
    if (!xcb_connection_has_error(connection))
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

} // namespace platform
