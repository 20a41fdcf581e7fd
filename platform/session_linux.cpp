#include "platform/session_linux.h"

#include "platform/gio_api.h"
#include "platform/lazy_library.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// Long enough for a session manager that first asks its programs, short
// enough that a hung one does not freeze the dock for good.
constexpr int kCallTimeoutMs = 10000;

struct LogoutRequest {
    const char* name;
    const char* path;
    const char* interface;
    const char* method;
    GVariant* (*arguments)();
};

// Each manager is asked to log out without a dialog of its own: the dock
// has asked already when its preference says so.
const LogoutRequest kLogoutRequests[] = {
    {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
     "Logout", [] { return g_variant_new("(u)", 1u); }},
    {"org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout", [] { return (GVariant*)nullptr; }},
    {"org.kde.ksmserver", "/KSMServer", "org.kde.KSMServerInterface", "logout",
     [] { return g_variant_new("(iii)", 0, 0, 0); }},
    {"org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Logout",
     [] { return g_variant_new("(bb)", FALSE, TRUE); }},
    {"org.mate.SessionManager", "/org/mate/SessionManager", "org.mate.SessionManager", "Logout",
     [] { return g_variant_new("(u)", 1u); }},
    {"org.cinnamon.SessionManager", "/org/cinnamon/SessionManager", "org.cinnamon.SessionManager",
     "Logout", [] { return g_variant_new("(u)", 1u); }},
    {"org.lxqt.session", "/LXQtSession", "org.lxqt.session", "logout", [] { return (GVariant*)nullptr; }},
    {"org.lxde.SessionManager", "/org/lxde/SessionManager", "org.lxde.SessionManager", "Logout",
     [] { return (GVariant*)nullptr; }},
};

bool Ask(const GioApi& gio, GDBusConnection* bus, const LogoutRequest& request) {
    GError* error = nullptr;
    // No auto-start: a desktop that is not running is not the one to ask.
    GVariant* reply = gio.DbusConnectionCallSync(
        bus, request.name, request.path, request.interface, request.method, request.arguments(),
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace

bool LinuxSession::IsSessionProgram() const {
    const char* value = std::getenv("QUAYLET_SESSION");
    return value && std::strcmp(value, "1") == 0;
}

void LinuxSession::ExitWindows() {
    if (IsSessionProgram()) {
        // Every setting reached its file, durably, when it was changed, so
        // nothing is left to save, and nothing else may run: the dock's
        // shutdown would write the preferences once more. The display
        // manager ends the session when its program ends.
        std::fflush(nullptr);
        ::_exit(0);
    }
    // A connection of its own for this one request, rather than GLib's
    // shared one: the dock holds no bus connection while idle, and a bus
    // that goes away does not take the dock with it. Without GIO there is
    // no one to ask.
    const GioApi* gio = LazyApi<GioApi>();
    if (!gio)
        return;
    gchar* address = gio->DbusAddressGetForBusSync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address)
        return;
    GDBusConnection* bus = gio->DbusConnectionNewForAddressSync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (!bus)
        return;
    for (const LogoutRequest& request : kLogoutRequests)
        if (Ask(*gio, bus, request))
            break;
    gio->DbusConnectionCloseSync(bus, nullptr, nullptr);
    gio->ObjectUnref(bus);
}

} // namespace platform
