/* A program for the minimized-start test: opens one top-level window with
 * _NET_WM_PID, writes the window's id to $QUAYLET_WINDOW_FILE and keeps the
 * window until it is killed (at most a minute). With "--fork" a child of
 * the started process opens the window. With "--map-when-marked" the window
 * is mapped only once someone has set its _NET_WM_USER_TIME, or after three
 * seconds without: a program slow enough to start, whatever the machine's
 * load, that its launcher has had its say before the window shows. */
#include "tests/support/xcb_request.h"

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

/* Waits up to three seconds for a change of WINDOW's PROPERTY. */
static void WaitForProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    for (int waited = 0; waited < 3000; waited += 10) {
        for (xcb_generic_event_t* event; (event = xcb_poll_for_event(c));) {
            const xcb_property_notify_event_t* changed = (const xcb_property_notify_event_t*)event;
            const int marked = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                               changed->window == window && changed->atom == property;
            free(event);
            if (marked)
                return;
        }
        struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, 10);
    }
}

int main(int argc, char** argv) {
    int mapWhenMarked = 0;
    int forkChild = 0;
    for (int i = 1; i < argc; ++i) {
        mapWhenMarked |= strcmp(argv[i], "--map-when-marked") == 0;
        forkChild |= strcmp(argv[i], "--fork") == 0;
    }
    if (forkChild) {
        pid_t child = fork();
        if (child != 0) {
            waitpid(child, NULL, 0);
            return 0;
        }
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t window = xcb_generate_id(c);
    uint32_t values[] = {screen->white_pixel,
                         XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    /* Like most toolkits, the pid is set after the window is made. */
    uint32_t pid = (uint32_t)getpid();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        strlen("window helper"), "window helper");
    xcb_flush(c);
    if (mapWhenMarked)
        WaitForProperty(c, window, Atom(c, "_NET_WM_USER_TIME"));
    xcb_map_window(c, window);
    /* The window is on the server before anyone is told its id. */
    RoundTrip(c);

    const char* out = getenv("QUAYLET_WINDOW_FILE");
    if (out) {
        char temp[4096];
        snprintf(temp, sizeof temp, "%s.tmp", out);
        FILE* file = fopen(temp, "w");
        if (file) {
            fprintf(file, "%u\n", window);
            fclose(file);
            rename(temp, out);
        }
    }
    alarm(60);
    for (xcb_generic_event_t* event; (event = xcb_wait_for_event(c));)
        free(event);
    return 0;
}
