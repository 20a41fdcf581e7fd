/* Asks the window manager to iconify a window, as its minimize button, its
 * window menu, a task bar or a pager does: "state" sends _NET_WM_STATE
 * adding _NET_WM_STATE_HIDDEN (EWMH), "change-state" sends WM_CHANGE_STATE
 * IconicState (ICCCM, what XIconifyWindow and xdotool windowminimize send).
 * It returns once the window manager has acted on the request, that is
 * changed the window's WM_STATE, so a test can then wait for what follows;
 * exit 1 when it does not within 5 seconds.
 *   x11_iconify_request WINDOW-ID state|change-state */
#include "tests/support/xcb_request.h"

#include <poll.h>
#include <stdio.h>

int main(int argc, char** argv) {
    const int byState = argc == 3 && strcmp(argv[2], "state") == 0;
    if (argc != 3 || (!byState && strcmp(argv[2], "change-state") != 0)) {
        fprintf(stderr, "usage: x11_iconify_request WINDOW-ID state|change-state\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const uint32_t watch = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &watch);
    uint32_t data[5] = {0};
    xcb_atom_t type;
    if (byState) {
        type = Atom(c, "_NET_WM_STATE");
        data[0] = 1; /* add */
        data[1] = Atom(c, "_NET_WM_STATE_HIDDEN");
        data[3] = 2; /* a pager or user action */
    } else {
        type = Atom(c, "WM_CHANGE_STATE");
        data[0] = 3; /* IconicState */
    }
    SendToWindowManager(c, window, type, data);
    struct pollfd connection = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(c)) != NULL) {
            const int changed = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                ((xcb_property_notify_event_t*)e)->atom == wmState;
            free(e);
            if (changed) {
                DisconnectAfterRoundTrip(c);
                return 0;
            }
        }
        if (xcb_connection_has_error(c) || poll(&connection, 1, 5000) <= 0) {
            fprintf(stderr, "x11_iconify_request: window %s was not iconified\n", argv[1]);
            return 1;
        }
    }
}
