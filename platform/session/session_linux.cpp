#include "platform/session/session_linux.h"

#include "platform/lazy_library/gio_api.h"
#include "platform/lazy_library/lazy_library.h"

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
    {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Logout",
     [] { return g_variant_new("(u)", 1u); }},
    {"org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout",
     [] { return (GVariant*)nullptr; }},
    {"org.kde.ksmserver", "/KSMServer", "org.kde.KSMServerInterface", "logout",
     [] { return g_variant_new("(iii)", 0, 0, 0); }},
    {"org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Logout",
     [] { return g_variant_new("(bb)", FALSE, TRUE); }},
    {"org.mate.SessionManager", "/org/mate/SessionManager", "org.mate.SessionManager", "Logout",
     [] { return g_variant_new("(u)", 1u); }},
    {"org.cinnamon.SessionManager", "/org/cinnamon/SessionManager", "org.cinnamon.SessionManager",
     "Logout", [] { return g_variant_new("(u)", 1u); }},
    {"org.lxqt.session", "/LXQtSession", "org.lxqt.session", "logout",
     [] { return (GVariant*)nullptr; }},
    {"org.lxde.SessionManager", "/org/lxde/SessionManager", "org.lxde.SessionManager", "Logout",
     [] { return (GVariant*)nullptr; }},
};

// A manager answers with its own error when it refuses. The errors of the
// bus and of the D-Bus binding (no such name, object or method), like a
// call that timed out, mean that no manager of that desktop answered.
bool IsManagersOwnError(const GioApi& gio, const GError* error) {
    gchar* name = gio.DbusErrorGetRemoteError(error);
    const bool own = name && !g_str_has_prefix(name, "org.freedesktop.DBus.Error.");
    g_free(name);
    return own;
}

ExitResult Ask(const GioApi& gio, GDBusConnection* bus, const LogoutRequest& request) {
    GError* error = nullptr;
    // No auto-start: a desktop that is not running is not the one to ask.
    GVariant* reply = gio.DbusConnectionCallSync(
        bus, request.name, request.path, request.interface, request.method, request.arguments(),
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        const bool refused = IsManagersOwnError(gio, error);
        g_error_free(error);
        return refused ? ExitResult::kRefused : ExitResult::kNoAnswer;
    }
    g_variant_unref(reply);
    return ExitResult::kEnding;
}

} // namespace

bool LinuxSession::IsSessionProgram() const {
    const char* value = std::getenv("QUAYLET_SESSION");
    return value && std::strcmp(value, "1") == 0;
}

ExitResult LinuxSession::ExitWindows() {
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
        return ExitResult::kNoAnswer;
    gchar* address = gio->DbusAddressGetForBusSync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address)
        return ExitResult::kNoAnswer;
    GDBusConnection* bus = gio->DbusConnectionNewForAddressSync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (!bus)
        return ExitResult::kNoAnswer;
    // A desktop that refuses does not speak for the others, which are
    // asked in turn; a refusal counts only when no one agrees.
    ExitResult result = ExitResult::kNoAnswer;
    for (const LogoutRequest& request : kLogoutRequests) {
        const ExitResult answer = Ask(*gio, bus, request);
        if (answer != ExitResult::kNoAnswer)
            result = answer;
        if (answer == ExitResult::kEnding)
            break;
    }
    gio->DbusConnectionCloseSync(bus, nullptr, nullptr);
    gio->ObjectUnref(bus);
    return result;
}

} // namespace platform
