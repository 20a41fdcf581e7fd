/* What the X programs of the tests and benchmarks share: atoms by name,
 * client messages sent to the root window for the window manager to act on,
 * as pagers and task bars send them, and leaving the server without losing
 * what was sent. C, so that the small C helpers can use it too. */
#pragma once

#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : (xcb_atom_t)XCB_ATOM_NONE;
    free(reply);
    return atom;
}

/* Sends the message TYPE about WINDOW with DATA to the root window. */
static inline void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                                       const uint32_t data[5]) {
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    memcpy(event.data.data32, data, sizeof event.data.data32);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   (const char*)&event);
    xcb_flush(c);
}

/* Returns once the server has handled every request sent so far. */
static inline void RoundTrip(xcb_connection_t* c) {
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
}

/* Closes the connection once the server has handled every request sent on
 * it. xcb_disconnect alone may lose them: an X server that sees the socket
 * hang up closes the client without reading what is still queued there
 * (Xlib's XCloseDisplay waits for a reply first; xcb does not). */
static inline void DisconnectAfterRoundTrip(xcb_connection_t* c) {
    if (!xcb_connection_has_error(c))
        RoundTrip(c);
    xcb_disconnect(c);
}
