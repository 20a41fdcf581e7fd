#include "platform/icons/xsettings.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Property bytes beyond this are no settings a desktop publishes.
constexpr std::uint32_t kMaxSettingsWords = 64 * 1024;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// The reply of a request, its error taken here rather than left for Qt's
// event loop to report: a manager may go away between two requests.
template <typename Reply, typename Cookie>
ReplyPtr<Reply> Answer(Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                       xcb_connection_t* connection, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    auto answer = Owned(reply(connection, cookie, &error));
    std::free(error);
    return answer;
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    auto reply = Answer(xcb_intern_atom_reply, connection, cookie);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

std::optional<std::string> PublishedXSetting(std::string_view name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // Qt's connection is to the default screen's display.
    const char* display = std::getenv("DISPLAY");
    int screen = 0;
    if (const char* dot = display ? std::strrchr(display, '.') : nullptr;
        dot && dot > std::strrchr(display, ':'))
        screen = std::atoi(dot + 1);
    const std::string selection = "_XSETTINGS_S" + std::to_string(screen);
    constexpr std::string_view kProperty = "_XSETTINGS_SETTINGS";
    auto selectionCookie = xcb_intern_atom(connection, 1, selection.size(), selection.data());
    auto propertyCookie = xcb_intern_atom(connection, 1, kProperty.size(), kProperty.data());
    const xcb_atom_t selectionAtom = AtomOf(connection, selectionCookie);
    const xcb_atom_t propertyAtom = AtomOf(connection, propertyCookie);
    // Atoms only exist once some client has named them: no manager then.
    if (selectionAtom == XCB_ATOM_NONE || propertyAtom == XCB_ATOM_NONE)
        return std::nullopt;
    auto owner = Answer(xcb_get_selection_owner_reply, connection,
                        xcb_get_selection_owner(connection, selectionAtom));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    auto property = Answer(xcb_get_property_reply, connection,
                           xcb_get_property(connection, 0, owner->owner, propertyAtom, propertyAtom,
                                            0, kMaxSettingsWords));
    if (!property || property->format != 8)
        return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
    return XSettingsString(
        std::string_view(bytes,
                         static_cast<std::size_t>(xcb_get_property_value_length(property.get()))),
        name);
}

} // namespace platform
