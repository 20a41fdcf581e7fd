#pragma once
// The xcb round trips the X11 pieces of the platform layer share: an
// interned atom and a window property, with replies freed on their own.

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

} // namespace platform
