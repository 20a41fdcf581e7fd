#include "platform/shell/minimize_watch_x11.h"

#include "platform/window/xcb_calls.h"

#include <cstdio>
#include <cstdlib>
#include <glib-unix.h>
#include <glib.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Long enough for a large program to map its first window, short enough
// that a window the user opens later is not caught.
constexpr unsigned kWatchSeconds = 6;
// A window manager may drop a request that comes while it is still taking
// the window in (openbox does); it is asked again until WM_STATE says
// iconic.
constexpr unsigned kRetryMs = 100;
constexpr std::uint32_t kIconicState = 3;

pid_t ParentOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = std::fopen(path.c_str(), "re");
    if (!file)
        return -1;
    char buffer[512];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[got] = '\0';
    // The command name may hold anything, so the fields start after its
    // last closing parenthesis: ") S ppid ...".
    const std::string_view text(buffer, got);
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos)
        return -1;
    int parent = -1;
    char state = 0;
    if (std::sscanf(buffer + close + 1, " %c %d", &state, &parent) != 2)
        return -1;
    return parent;
}

// The watch over one X connection: the new top-level windows it has seen,
// the started processes, and the window it has chosen once one matched.
class X11MinimizeWatch final : public MinimizeWatch {
public:
    X11MinimizeWatch(xcb_connection_t* connection, xcb_window_t root, Focus focus)
        : m_connection(connection), m_root(root), m_focus(focus) {}

    bool Start() {
        m_netWmPid = Atom("_NET_WM_PID");
        m_changeState = Atom("WM_CHANGE_STATE");
        m_userTime = Atom("_NET_WM_USER_TIME");
        m_wmState = Atom("WM_STATE");
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        // The round trip makes sure the selection is in force before the
        // program starts, so its first window cannot slip by.
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            std::free(error);
            return false;
        }
        m_fdSource = g_unix_fd_add(xcb_get_file_descriptor(m_connection),
                                   static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                   &X11MinimizeWatch::OnReadable, this);
        m_timeoutSource = g_timeout_add_seconds(kWatchSeconds, &X11MinimizeWatch::OnTimeout, this);
        return true;
    }

    void Follow(std::vector<pid_t> pids) override {
        m_pids = std::move(pids);
        bool done = m_pids.empty();
        for (auto it = m_candidates.begin(); !done && it != m_candidates.end(); ++it)
            done = Check(*it);
        // The round trips above may have queued events that will not make
        // the connection readable again.
        while (!done) {
            xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection);
            if (!event)
                break;
            done = Handle(event);
            std::free(event);
        }
        if (done)
            delete this;
    }

private:
    ~X11MinimizeWatch() override {
        if (m_fdSource)
            g_source_remove(m_fdSource);
        if (m_timeoutSource)
            g_source_remove(m_timeoutSource);
        if (m_retrySource)
            g_source_remove(m_retrySource);
        DisconnectAfterRoundTrip(m_connection);
    }

    xcb_atom_t Atom(const char* name) { return InternAtom(m_connection, name); }

    static gboolean OnTimeout(gpointer self) {
        auto* watch = static_cast<X11MinimizeWatch*>(self);
        watch->m_timeoutSource = 0;
        delete watch;
        return G_SOURCE_REMOVE;
    }

    static gboolean OnRetry(gpointer self) {
        auto* watch = static_cast<X11MinimizeWatch*>(self);
        watch->m_retrySource = 0;
        watch->RequestIconic();
        return G_SOURCE_REMOVE;
    }

    static gboolean OnReadable(gint, GIOCondition, gpointer self) {
        auto* watch = static_cast<X11MinimizeWatch*>(self);
        if (!watch->Drain()) {
            watch->m_fdSource = 0;
            delete watch;
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }

    // Handles every event that has arrived; false when the watch is over.
    bool Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const bool done = Handle(event);
            std::free(event);
            if (done)
                return false;
        }
        return xcb_connection_has_error(m_connection) == 0;
    }

    // True when the window has been iconified or is gone.
    bool Handle(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (created->parent != m_root || created->override_redirect)
                return false;
            const std::uint32_t mask =
                XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK, &mask);
            m_candidates.insert(created->window);
            // The property may have been set before the selection took hold.
            return Check(created->window);
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (changed->window == m_window && changed->atom == m_wmState)
                return IsIconic();
            if (changed->atom == m_netWmPid && m_candidates.count(changed->window))
                return Check(changed->window);
            return false;
        }
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (mapped->window == m_window)
                RequestIconic();
            return false;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t window =
                reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            m_candidates.erase(window);
            return window == m_window;
        }
        default:
            return false;
        }
    }

    bool IsOurs(pid_t pid) const {
        // A started program may leave the window to a child; all of them
        // share the session the start gave the program, unless they left it.
        for (pid_t started : m_pids) {
            if (pid == started || ::getsid(pid) == started)
                return true;
            pid_t ancestor = pid;
            for (int depth = 0; depth < 32 && ancestor > 1; ++depth) {
                ancestor = ParentOf(ancestor);
                if (ancestor == started)
                    return true;
            }
        }
        return false;
    }

    // True when WINDOW was the one and is iconic already.
    bool Check(xcb_window_t window) {
        if (m_pids.empty() || m_window != XCB_WINDOW_NONE)
            return false;
        const auto pidReply = GetProperty(m_connection, window, m_netWmPid, XCB_ATOM_CARDINAL, 1);
        if (!pidReply || pidReply->format != 32 ||
            xcb_get_property_value_length(pidReply.get()) < 4)
            return false;
        const auto pid = static_cast<pid_t>(
            *static_cast<const std::uint32_t*>(xcb_get_property_value(pidReply.get())));
        if (!IsOurs(pid))
            return false;
        m_window = window;
        if (m_focus == Focus::Leave) {
            // A user time of 0 asks the window manager not to focus the
            // window when it is mapped.
            const std::uint32_t never = 0;
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_userTime,
                                XCB_ATOM_CARDINAL, 32, 1, &never);
        }
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
            &std::free);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            if (IsIconic())
                return true;
            RequestIconic();
        }
        xcb_flush(m_connection);
        return false;
    }

    bool IsIconic() {
        const auto state = GetProperty(m_connection, m_window, m_wmState, m_wmState, 1);
        return state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4 &&
               *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) ==
                   kIconicState;
    }

    // Asks the window manager to iconify the window, as ICCCM describes, and
    // asks again shortly unless WM_STATE has turned iconic by then.
    void RequestIconic() {
        SendToWindowManager(m_connection, m_root, m_window, m_changeState,
                            {kIconicState, 0, 0, 0, 0});
        xcb_flush(m_connection);
        if (!m_retrySource)
            m_retrySource = g_timeout_add(kRetryMs, &X11MinimizeWatch::OnRetry, this);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    Focus m_focus;
    xcb_atom_t m_netWmPid = XCB_ATOM_NONE;
    xcb_atom_t m_changeState = XCB_ATOM_NONE;
    xcb_atom_t m_userTime = XCB_ATOM_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    guint m_fdSource = 0;
    guint m_timeoutSource = 0;
    guint m_retrySource = 0;
    std::vector<pid_t> m_pids;
    std::set<xcb_window_t> m_candidates;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

} // namespace

MinimizeWatch* MinimizeWatch::Begin(Focus focus) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto* watch = new X11MinimizeWatch(connection, screens.data->root, focus);
    if (!watch->Start()) {
        watch->Follow({});
        return nullptr;
    }
    return watch;
}

} // namespace platform
