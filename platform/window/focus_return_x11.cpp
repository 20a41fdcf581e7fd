/*
 * Remembers the last active window that belongs to another program, so the focus can be handed
 * back to it. FollowActiveWindow picks the implementation: one that tracks the root window's
 * active-window property through a native event filter, or a stub that reports failure when there
 * is no X connection or screen. The tracker reads the property once at construction and again at
 * each change, and keeps the result in m_lastOther, which ReturnFocus uses.
 */
#include "platform/window/focus_return.h"
#include "platform/window/xcb_calls.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace platform {

namespace {

class NoFocusReturn final : public FocusReturn {
public:
    bool ReturnFocus() override { return false; }
};

// Reads _NET_ACTIVE_WINDOW at each change the window manager announces:
// Qt already listens to the root window's properties, so following it
// costs nothing while nothing changes.
class X11FocusReturn final : public FocusReturn, public QAbstractNativeEventFilter {
public:
    X11FocusReturn(xcb_connection_t* connection, xcb_window_t root)
        : m_connection(connection), m_root(root),
          m_activeWindow(InternAtom(connection, "_NET_ACTIVE_WINDOW")) {
        // The order matters: property changes are selected before the first read, so a change that
        // follows the read still raises an event.
        ListenToRootProperties();
        ReadActiveWindow();
        qGuiApp->installNativeEventFilter(this);
    }
    // Uses qGuiApp, so this object has to be destroyed before the application is.
    ~X11FocusReturn() override { qGuiApp->removeNativeEventFilter(this); }

    bool ReturnFocus() override {
        if (!m_lastOther)
            return false;
        // The remembered window may have been destroyed since; the server then answers with an
        // error and the reply is null.
        XcbReply<xcb_get_window_attributes_reply_t> alive(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, m_lastOther), nullptr),
            &std::free);
        if (!alive)
            return false;
        // From here true means that the request was sent, not that the window manager has granted
        // it.
        RequestActiveWindow(m_connection, m_root, m_lastOther, m_activeWindow);
        xcb_flush(m_connection);
        return true;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, so it is masked off before the type is
        // compared.
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->window == m_root && changed->atom == m_activeWindow)
            ReadActiveWindow();
        // False lets Qt go on handling the event, which it needs for its own root window tracking.
        return false;
    }

private:
    // Qt selects property changes on the root window itself; another
    // selection of this connection would replace its own, so the mask is
    // only ever widened.
    void ListenToRootProperties() {
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr),
            &std::free);
        if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
            return;
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    }

    void ReadActiveWindow() {
        const auto reply = GetProperty(m_connection, m_root, m_activeWindow, XCB_ATOM_WINDOW, 1);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return;
        const xcb_window_t active =
            *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        // When no window is active, or one of this program's is, the earlier value stays: that is
        // the window to return to.
        if (active != XCB_WINDOW_NONE && !IsOwnWindow(active))
            m_lastOther = active;
    }

    // The server hands each connection its own range of ids: every window
    // of this program was made through Qt's connection.
    bool IsOwnWindow(xcb_window_t window) const {
        // With base 0x4400000 and mask 0x1FFFFF, window 0x4400007 reduces to the base and is our
        // own, while 0x4600007 reduces to 0x4600000 and is foreign.
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        return (window & ~setup->resource_id_mask) == setup->resource_id_base;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_activeWindow;
    xcb_window_t m_lastOther = XCB_WINDOW_NONE;
};

} // namespace

std::unique_ptr<FocusReturn> FollowActiveWindow() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::make_unique<NoFocusReturn>();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem <= 0)
        return std::make_unique<NoFocusReturn>();
    return std::make_unique<X11FocusReturn>(connection, screens.data->root);
}

} // namespace platform
