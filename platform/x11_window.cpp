/*
 * Gives a QWindow its X11 type, desktop and state hints with raw xcb calls on Qt's own connection.
 * The calls that take a window turn it into an X11Target first and do nothing when Qt does not run
 * on X11. The way to change the "above" state depends on the window: unmapped, its property is
 * written; mapped under a window manager, a request goes to the root; mapped without one, the
 * property is written and the window restacked. xcb buffers requests, so these paths end in a
 * flush. PreferX11Platform must run before the QGuiApplication is constructed, which is when Qt
 * reads QT_QPA_PLATFORM.
 */
#include "platform/x11_window.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The _NET_WM_DESKTOP value with which EWMH puts a window on all desktops.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X connection and window of a QWindow on the xcb platform.
struct X11Target {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;

    // The root is not part of the test: it stays 0 when the setup lists no screens.
    explicit operator bool() const { return connection && window; }
};

X11Target TargetOf(QWindow& window) {
    // Null when Qt runs on another platform plugin, such as wayland or offscreen.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    // winId() creates the native window when there is none yet, so hints can be set before the
    // window is first shown.
    X11Target target{x11->connection(), static_cast<xcb_window_t>(window.winId()), 0};
    const xcb_setup_t* setup = xcb_get_setup(target.connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem > 0)
        target.root = screens.data->root;
    return target;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    // The 0 lets the server create a name it does not know yet. Waiting for the reply is the round
    // trip that Atom saves.
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Atoms keep their numbers for the server's life: each name costs one round
// trip per connection, not one per use.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    struct Known {
        xcb_connection_t* connection;
        std::string name;
        xcb_atom_t atom;
    };
    // Atom numbers belong to one server, so the connection is part of the key. The list has no
    // lock: calls must come from one thread.
    static std::vector<Known> known;
    for (const Known& k : known)
        if (k.connection == connection && k.name == name)
            return k.atom;
    const xcb_atom_t atom = InternAtom(connection, name);
    // A failed lookup is not remembered, so the next use asks the server again.
    if (atom != XCB_ATOM_NONE)
        known.push_back({connection, std::string(name), atom});
    return atom;
}

// Reads up to 64 atoms, as the length counts 32-bit units. A missing property, another type or a
// failed reply gives an empty list.
std::vector<xcb_atom_t> ReadAtoms(const X11Target& target, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            target.connection,
            xcb_get_property(target.connection, 0, target.window, property, XCB_ATOM_ATOM, 0, 64),
            nullptr),
        &std::free);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The length comes in bytes: 12 bytes are 3 atoms.
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return atoms;
}

void WriteAtoms(const X11Target& target, xcb_atom_t property,
                const std::vector<xcb_atom_t>& atoms) {
    xcb_change_property(target.connection, XCB_PROP_MODE_REPLACE, target.window, property,
                        XCB_ATOM_ATOM, 32, atoms.size(), atoms.data());
}

// Adds or removes ATOM in the window's own _NET_WM_STATE property.
void EditStateProperty(const X11Target& target, xcb_atom_t atom, bool present) {
    const xcb_atom_t state = Atom(target.connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms = ReadAtoms(target, state);
    // Erasing before adding keeps the atom in the list at most once, however often it is set.
    std::erase(atoms, atom);
    if (present)
        atoms.push_back(atom);
    WriteAtoms(target, state, atoms);
}

bool IsMapped(const X11Target& target) {
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(target.connection,
                                        xcb_get_window_attributes(target.connection, target.window),
                                        nullptr),
        &std::free);
    // A window that is mapped below an unmapped parent (unviewable) counts as mapped; a failed
    // reply counts as unmapped.
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

// A window manager that follows EWMH announces itself on the root window.
bool WindowManagerRuns(const X11Target& target) {
    const xcb_atom_t check = Atom(target.connection, "_NET_SUPPORTING_WM_CHECK");
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            target.connection,
            xcb_get_property(target.connection, 0, target.root, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    // One window id is 4 bytes; a missing property has length 0.
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

void SendStateRequest(const X11Target& target, std::uint32_t action, xcb_atom_t atom) {
    xcb_client_message_event_t event;
    // Zeroes the fields not set below; data32[2] at 0 says that no second state changes with this
    // one.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target.window;
    event.type = Atom(target.connection, "_NET_WM_STATE");
    event.data.data32[0] = action;
    event.data.data32[1] = atom;
    event.data.data32[3] = kSourceApplication;
    // EWMH asks for the root and both masks: the window manager listens there, not on the window
    // itself.
    xcb_send_event(target.connection, 0, target.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void PreferX11Platform() {
    // A platform the user chose wins, even over a Wayland session.
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    // Under Qt's wayland plugin TargetOf would find no X11 connection and the hints would be
    // dropped, so such a session goes through XWayland.
    const bool wayland =
        std::getenv("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland");
    if (wayland)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void ApplyPopupHints(QWindow& window, bool keepAbove) {
    const X11Target target = TargetOf(window);
    if (!target)
        return;
    xcb_connection_t* c = target.connection;
    WriteAtoms(target, Atom(c, "_NET_WM_WINDOW_TYPE"), {Atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")});
    const std::uint32_t desktop = kAllDesktops;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, target.window, Atom(c, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &desktop);

    // A mapped window's state belongs to the window manager: it changes
    // only through requests (SetKeepAbove).
    if (IsMapped(target)) {
        // The type and desktop written above are still queued and must go out on this path too.
        xcb_flush(c);
        return;
    }
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t above = Atom(c, "_NET_WM_STATE_ABOVE");
    // Starts from the states already there, so that writing the whole list back keeps them.
    std::vector<xcb_atom_t> atoms = ReadAtoms(target, state);
    for (xcb_atom_t wanted :
         {Atom(c, "_NET_WM_STATE_STICKY"), Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
          Atom(c, "_NET_WM_STATE_SKIP_PAGER")}) {
        if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end())
            atoms.push_back(wanted);
    }
    // Taken out in either case, so keepAbove false also clears an earlier setting.
    std::erase(atoms, above);
    if (keepAbove)
        atoms.push_back(above);
    WriteAtoms(target, state, atoms);
    xcb_flush(c);
}

void SetKeepAbove(QWindow& window, bool keepAbove) {
    const X11Target target = TargetOf(window);
    if (!target)
        return;
    const xcb_atom_t above = Atom(target.connection, "_NET_WM_STATE_ABOVE");
    if (!IsMapped(target)) {
        EditStateProperty(target, above, keepAbove);
    } else if (WindowManagerRuns(target)) {
        SendStateRequest(target, keepAbove ? kStateAdd : kStateRemove, above);
    } else {
        // Nobody keeps a stacking band without a window manager: the
        // property tells the truth and the window comes to the top now.
        EditStateProperty(target, above, keepAbove);
        if (keepAbove) {
            // This raises the window once; a window raised later can still cover it.
            const std::uint32_t stackMode = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(target.connection, target.window, XCB_CONFIG_WINDOW_STACK_MODE,
                                 &stackMode);
        }
    }
    xcb_flush(target.connection);
}

// Sends what xcb has queued, without waiting for the server to act on it.
void FlushWindowSystem() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}

} // namespace platform
