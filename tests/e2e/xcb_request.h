/* What the small X programs of the end-to-end tests share: atoms by name,
 * and client messages sent to the root window for the window manager to act
 * on, as pagers and task bars send them. */
#pragma once

#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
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
