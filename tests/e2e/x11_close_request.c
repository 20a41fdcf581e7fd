/* Asks the window manager to close a window (_NET_CLOSE_WINDOW), as its
 * close button or Alt+F4 would: x11_close_request WINDOW-ID */
#include "tests/support/xcb_request.h"

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: x11_close_request WINDOW-ID\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_atom_t close = Atom(c, "_NET_CLOSE_WINDOW");
    if (close == XCB_ATOM_NONE)
        return 1;
    const uint32_t data[5] = {XCB_CURRENT_TIME, 2 /* a pager or user action */};
    SendToWindowManager(c, (xcb_window_t)strtoul(argv[1], NULL, 0), close, data);
    DisconnectAfterRoundTrip(c);
    return 0;
}
