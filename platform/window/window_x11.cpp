/*
 * Sets the X11 properties and sends the requests that govern how a window is listed, stacked,
 * focused and positioned. The functions that take a QWindow first resolve it with TargetOf to a
 * connection, window and root, and mostly do nothing when that fails. Who owns the state decides
 * the route: a withdrawn window's properties are written directly, while a mapped or iconified one
 * is changed by asking the window manager, if one runs. Atoms come from a cache kept per
 * connection. Two further functions deal with the environment instead, before the Qt application
 * exists.
 */
#include "platform/shell/child_environment.h"
#include "platform/window/window_system.h"
#include "platform/window/xcb_calls.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The value EWMH reserves in _NET_WM_DESKTOP for a window shown on all desktops.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// The action codes of a _NET_WM_STATE client message; the source value below marks the sender as
// an ordinary application.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;

// The X connection and window of a QWindow on the xcb platform.
struct X11Target {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;

    // The root is not part of this test: it stays 0 when the server lists no screen, so code that
    // depends on it has to check it separately.
    explicit operator bool() const { return connection && window; }
};

X11Target TargetOf(QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    // winId() creates the native window when there is none, so even a window never shown gets a
    // target here.
    X11Target target{x11->connection(), static_cast<xcb_window_t>(window.winId()), 0};
    const xcb_setup_t* setup = xcb_get_setup(target.connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem > 0)
        target.root = screens.data->root;
    return target;
}

// The atoms the hints use. They keep their numbers for the server's life,
// so a connection interns all of them once, on its first use, in one round
// trip: the requests go out together before the first reply is awaited.
constexpr std::string_view kAtomNames[] = {
    "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_DESKTOP",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_ACTIVE_WINDOW",
};
// Sizes the arrays below, so a name added to the list is interned and cached without further
// changes.
constexpr std::size_t kAtomCount = std::size(kAtomNames);

// The result is in the order of kAtomNames, which Atom relies on when it uses one index for both.
// A failed request leaves XCB_ATOM_NONE in its place.
std::array<xcb_atom_t, kAtomCount> InternAtoms(xcb_connection_t* connection) {
    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies;
    // The 0 asks the server to create an atom that does not exist yet, rather than answer with
    // none.
    for (std::size_t i = 0; i < kAtomCount; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, kAtomNames[i].size(), kAtomNames[i].data());
    std::array<xcb_atom_t, kAtomCount> atoms;
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

// Looks NAME up in kAtomNames and returns the atom at the same index from the connection's cached
// set, interning the whole set on first use. A name outside the list goes to InternAtom instead.
// The result can be XCB_ATOM_NONE when a request failed.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    struct Known {
        xcb_connection_t* connection;
        std::array<xcb_atom_t, kAtomCount> atoms;
    };
    // Entries are keyed by the connection pointer and stay for the life of the process.
    static std::vector<Known> known;
    const std::size_t index =
        std::find(std::begin(kAtomNames), std::end(kAtomNames), name) - std::begin(kAtomNames);
    if (index == kAtomCount)
        return InternAtom(connection, name);
    for (const Known& k : known)
        if (k.connection == connection)
            return k.atoms[index];
    const std::array<xcb_atom_t, kAtomCount> atoms = InternAtoms(connection);
    // A failed request is tried again at the next use.
    if (std::find(atoms.begin(), atoms.end(), xcb_atom_t{XCB_ATOM_NONE}) == atoms.end())
        known.push_back({connection, atoms});
    return atoms[index];
}

// Replaces the whole property, so atoms to be kept must be in the list passed. The request is only
// queued; the public functions flush once they are done.
void WriteAtoms(const X11Target& target, xcb_atom_t property,
                const std::vector<xcb_atom_t>& atoms) {
    xcb_change_property(target.connection, XCB_PROP_MODE_REPLACE, target.window, property,
                        XCB_ATOM_ATOM, 32, atoms.size(), atoms.data());
}

// Whether the window is mapped or iconified (no longer withdrawn, so its
// state is the window manager's), and its own _NET_WM_STATE property.
struct WindowState {
    // Also true for an iconified window, although the server reports that one as unmapped.
    bool mapped = false;
    std::vector<xcb_atom_t> atoms;
};

// The questions go out before any answer is awaited: one round trip.
WindowState ReadWindowState(const X11Target& target) {
    xcb_connection_t* c = target.connection;
    const xcb_get_window_attributes_cookie_t attributesCookie =
        xcb_get_window_attributes(c, target.window);
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    // One 32-bit unit is enough: the state is the first field of WM_STATE.
    const xcb_get_property_cookie_t wmStateCookie =
        xcb_get_property(c, 0, target.window, wmState, wmState, 0, 1);
    // The limit counts 32-bit units, so up to 64 atoms are read.
    const xcb_get_property_cookie_t stateCookie =
        xcb_get_property(c, 0, target.window, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
    WindowState state;
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr), &std::free);
    XcbReply<xcb_get_property_reply_t> wmStateReply(
        xcb_get_property_reply(c, wmStateCookie, nullptr), &std::free);
    constexpr std::uint32_t kIconicState = 3;
    const auto* wmStateValue =
        wmStateReply && wmStateReply->format == 32 &&
                xcb_get_property_value_length(wmStateReply.get()) >= 4
            ? static_cast<const std::uint32_t*>(xcb_get_property_value(wmStateReply.get()))
            : nullptr;
    const bool iconic = wmStateValue && *wmStateValue == kIconicState;
    // Either sign is enough. An iconified window is usually unmapped, so the map state alone would
    // make it look withdrawn, and its state would be overwritten behind the window manager's back.
    state.mapped = (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) || iconic;
    XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(c, stateCookie, nullptr),
                                                &std::free);
    if (property && property->format == 32 && property->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
        // The length is in bytes: three atoms arrive as 12. A missing property leaves the list
        // empty, the same as a window without any state.
        state.atoms.assign(data, data + xcb_get_property_value_length(property.get()) / 4);
    }
    return state;
}

// Each write of the state makes Qt read it back from the server, a round
// trip of its own, so an unchanged state is not written again.
void WriteStateIfChanged(const X11Target& target, const std::vector<xcb_atom_t>& old,
                         const std::vector<xcb_atom_t>& atoms) {
    // The comparison includes the order, so callers should build their lists the same way each
    // time to have repeated calls skip the write.
    if (atoms != old)
        WriteAtoms(target, Atom(target.connection, "_NET_WM_STATE"), atoms);
}

// Writes the window's state OLD with ATOM added or removed.
void EditStateProperty(const X11Target& target, const std::vector<xcb_atom_t>& old, xcb_atom_t atom,
                       bool present) {
    std::vector<xcb_atom_t> atoms = old;
    // Removing first and then appending leaves the atom there once at most, even if OLD held it
    // twice.
    std::erase(atoms, atom);
    if (present)
        atoms.push_back(atom);
    WriteStateIfChanged(target, old, atoms);
}

// A window manager that follows EWMH announces itself on the root window.
bool WindowManagerRuns(const X11Target& target) {
    const xcb_atom_t check = Atom(target.connection, "_NET_SUPPORTING_WM_CHECK");
    const auto reply = GetProperty(target.connection, target.root, check, XCB_ATOM_WINDOW, 1);
    // The property holds a single window id, four bytes; a missing one gives length 0.
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

// Asks the window manager to add or remove one state atom. The message has room for a second atom,
// left at 0 here.
void SendStateRequest(const X11Target& target, std::uint32_t action, xcb_atom_t atom) {
    SendToWindowManager(target.connection, target.root, target.window,
                        Atom(target.connection, "_NET_WM_STATE"),
                        {action, atom, 0, kSourceApplication, 0});
}

} // namespace

void PreferX11Platform() {
    // A variable that is set but empty also counts as the user's choice here.
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    // Either sign of a Wayland session is enough, since a session may set just one of them.
    const bool wayland =
        std::getenv("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland");
    if (wayland)
        SetForDockAlone("QT_QPA_PLATFORM", "xcb");
}

std::optional<std::string> X11DisplayFault() {
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    // Here an empty value is treated like an unset one. A value such as "offscreen" ends the
    // check, while "xcb" goes on to try the display.
    if (platformName && *platformName && !std::string_view(platformName).starts_with("xcb"))
        return std::nullopt;
    constexpr std::string_view kHowToSet =
        "; set DISPLAY to a running X server, for example DISPLAY=:0";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display could be opened: DISPLAY is not set" + std::string(kHowToSet);
    // xcb_connect returns an object even when it fails, so the outcome is asked for separately and
    // the object is released either way. This trial connection is not the one Qt will use.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (opened)
        return std::nullopt;
    return "no X display could be opened at DISPLAY=" + std::string(display) +
           std::string(kHowToSet);
}

void ApplyPopupHints(QWindow& window, bool keepAbove) {
    const X11Target target = TargetOf(window);
    if (!target)
        return;
    xcb_connection_t* c = target.connection;
    // The type and the desktop are written whatever state the window is in; the return for mapped
    // windows comes after them.
    WriteAtoms(target, Atom(c, "_NET_WM_WINDOW_TYPE"), {Atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")});
    const std::uint32_t desktop = kAllDesktops;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, target.window, Atom(c, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &desktop);

    // A mapped or iconified window's state belongs to the window manager:
    // it changes only through requests (SetKeepAbove).
    const WindowState current = ReadWindowState(target);
    if (current.mapped) {
        xcb_flush(c);
        return;
    }
    const xcb_atom_t above = Atom(c, "_NET_WM_STATE_ABOVE");
    // Starts from the atoms already there, so states that Qt or others have set on the withdrawn
    // window are kept.
    std::vector<xcb_atom_t> atoms = current.atoms;
    for (xcb_atom_t wanted :
         {Atom(c, "_NET_WM_STATE_STICKY"), Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
          Atom(c, "_NET_WM_STATE_SKIP_PAGER")}) {
        if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end())
            atoms.push_back(wanted);
    }
    // ABOVE is taken out and put back last, which keeps the order stable. From an empty state with
    // keepAbove the list is STICKY, SKIP_TASKBAR, SKIP_PAGER, ABOVE; a second call builds the same
    // list and writes nothing.
    std::erase(atoms, above);
    if (keepAbove)
        atoms.push_back(above);
    WriteStateIfChanged(target, current.atoms, atoms);
    xcb_flush(c);
}

void SetKeepAbove(QWindow& window, bool keepAbove) {
    const X11Target target = TargetOf(window);
    if (!target)
        return;
    const xcb_atom_t above = Atom(target.connection, "_NET_WM_STATE_ABOVE");
    const WindowState current = ReadWindowState(target);
    if (!current.mapped) {
        // No window manager looks after a withdrawn window's state, so the property is edited
        // directly and is there to be read when the window is mapped.
        EditStateProperty(target, current.atoms, above, keepAbove);
    } else if (WindowManagerRuns(target)) {
        // The property itself is left alone here: the window manager updates it when it carries
        // out the request.
        SendStateRequest(target, keepAbove ? kStateAdd : kStateRemove, above);
    } else {
        // Nobody keeps a stacking band without a window manager: the
        // property tells the truth and the window comes to the top now.
        EditStateProperty(target, current.atoms, above, keepAbove);
        // Clearing the flag does not lower the window; it keeps its present place in the stack.
        if (keepAbove) {
            const std::uint32_t stackMode = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(target.connection, target.window, XCB_CONFIG_WINDOW_STACK_MODE,
                                 &stackMode);
        }
    }
    xcb_flush(target.connection);
}

void ActivateWindow(QWindow& window) {
    const X11Target target = TargetOf(window);
    if (!target) {
        // Off X11 the request goes through Qt's own activation.
        window.requestActivate();
        return;
    }
    if (WindowManagerRuns(target)) {
        RequestActiveWindow(target.connection, target.root, target.window,
                            Atom(target.connection, "_NET_ACTIVE_WINDOW"));
    } else {
        // Without a window manager nobody raises the window along with the focus, so both are done
        // here.
        const std::uint32_t stackMode = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(target.connection, target.window, XCB_CONFIG_WINDOW_STACK_MODE,
                             &stackMode);
        // If the window later stops being viewable, the focus passes to its closest viewable
        // parent.
        xcb_set_input_focus(target.connection, XCB_INPUT_FOCUS_PARENT, target.window,
                            XCB_CURRENT_TIME);
    }
    xcb_flush(target.connection);
}

void CorrectStalePosition(QWindow& window) {
    const X11Target target = TargetOf(window);
    if (!target || !target.root)
        return;
    // Translating the window's own corner 0,0 to root coordinates gives its true place on the
    // screen, whatever frames it has been put into.
    XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(
            target.connection,
            xcb_translate_coordinates(target.connection, target.window, target.root, 0, 0),
            nullptr),
        &std::free);
    // The server counts device pixels.
    const qreal ratio = window.devicePixelRatio();
    const QRect recorded = window.geometry();
    // Compared in device pixels: at a ratio of 1.5 a recorded x of 100 stands for 150, so a server
    // value of 170 means the record is stale. Without an answer nothing is corrected.
    if (!origin || (qRound(recorded.x() * ratio) == origin->dst_x &&
                    qRound(recorded.y() * ratio) == origin->dst_y))
        return;
    xcb_configure_notify_event_t event;
    // Zeroing covers the fields not set below, among them the border width and the
    // override-redirect flag.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = target.window;
    event.window = target.window;
    event.above_sibling = XCB_WINDOW_NONE;
    // The position is the server's, but the size below is Qt's own record scaled to device pixels,
    // so the notice corrects the position alone.
    event.x = origin->dst_x;
    event.y = origin->dst_y;
    event.width = static_cast<std::uint16_t>(qRound(recorded.width() * ratio));
    event.height = static_cast<std::uint16_t>(qRound(recorded.height() * ratio));
    // Sent to the window itself under the structure mask, it reaches Qt as a configure notice like
    // those a window manager sends.
    xcb_send_event(target.connection, 0, target.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(target.connection);
}

void FlushWindowSystem() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}

} // namespace platform
