// Leaving the session: as the session program the process ends with status
// 0 and nothing else runs; otherwise the desktop's session manager is asked
// over a real, private D-Bus session bus, with fake managers that refuse or
// agree. And the session role's shell value over the real profile engine.

#include "platform/profile/ini_profile.h"
#include "platform/session/session_linux.h"
#include "platform/session/session_profile.h"
#include "private_bus.h"
#include "temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <list>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test_support::PrivateBus;
using test_support::TempDir;

// Both wrappers sit on the same IniProfile and differ in the flag alone. With true, shell in
// [boot] of system.ini reads as quaylet.exe instead of the file's progman.exe, in any letter case;
// the same key asked of win.ini gives its default.
TEST(SessionProfile, SessionRoleSuppliesTheShellValue) {
    TempDir dir;
    std::ofstream(dir.Path() + "/system.ini") << "[boot]\r\nshell=progman.exe\r\ndisplay=vga\r\n";
    platform::IniProfile ini(dir.Path());
    platform::SessionProfile session(ini, true);
    platform::SessionProfile plain(ini, false);
    EXPECT_EQ(session.GetPrivateProfileString("boot", "shell", "", "system.ini"), "quaylet.exe");
    EXPECT_EQ(session.GetPrivateProfileString("Boot", "SHELL", "", "SYSTEM.INI"), "quaylet.exe");
    EXPECT_EQ(session.GetPrivateProfileString("boot", "display", "", "system.ini"), "vga");
    EXPECT_EQ(session.GetPrivateProfileString("boot", "shell", "none", "win.ini"), "none");
    EXPECT_EQ(plain.GetPrivateProfileString("boot", "shell", "", "system.ini"), "progman.exe");
    // Writes and numbers reach the real files.
    EXPECT_TRUE(
        session.WritePrivateProfileString("Main Dock", "Number Of Items", "3", "quaylet.ini"));
    // Read through ini as well as session: the plain engine sees the value, so the write was
    // passed on and not kept in the wrapper.
    EXPECT_EQ(ini.GetPrivateProfileInt("Main Dock", "Number Of Items", 0, "quaylet.ini"), 3);
    EXPECT_EQ(session.GetPrivateProfileInt("Main Dock", "Number Of Items", 0, "quaylet.ini"), 3);
}

TEST(LinuxSession, SessionProgramOnlyWithQuayletSessionOne) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"0", false}, {"yes", false}, {"", false}, {"1 ", false}};
    // One object serves all the values, so the variable has to be read on each call; an answer
    // fixed at construction could not fit both "1" and the rest.
    platform::LinuxSession session;
    for (const auto& [value, expected] : cases) {
        ::setenv("QUAYLET_SESSION", value, 1);
        EXPECT_EQ(session.IsSessionProgram(), expected) << '"' << value << '"';
    }
    ::unsetenv("QUAYLET_SESSION");
    EXPECT_FALSE(session.IsSessionProgram());
}

// ExitWindows ends the process here, so it runs in a forked child and the parent judges by the
// exit status and the two files the child may leave.
TEST(LinuxSession, SessionProgramEndsWithStatusZeroAndRunsNothingMore) {
    TempDir dir;
    const std::string buffered = dir.Path() + "/buffered";
    const std::string atExit = dir.Path() + "/at-exit";
    const pid_t child = ::fork();
    if (child == 0) {
        // atexit takes a plain function pointer, so the lambda can capture nothing and reads the
        // path from a static.
        static std::string marker = atExit;
        std::atexit([] { std::ofstream(marker) << "ran"; });
        // The stream is neither flushed nor closed here, so the text sits in the stdio buffer and
        // reaches the file only if ExitWindows flushes it; a bare _exit would lose it.
        FILE* out = std::fopen(buffered.c_str(), "w");
        std::fputs("written before the end", out);
        ::setenv("QUAYLET_SESSION", "1", 1);
        // If the call came back, the _exit below would report 7 instead of 0 and still keep the
        // child from running the remaining tests as a second copy.
        platform::LinuxSession().ExitWindows();
        ::_exit(7); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(atExit));
    std::ifstream in(buffered);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "written before the end");
}

struct FakeManager {
    const char* name;
    const char* path;
    const char* interfaceXml;
    bool agrees;
};

// Session managers on the bus, served from a thread of their own since the
// dock's call blocks its thread. Every call is recorded.
class FakeManagers {
public:
    FakeManagers(const std::string& address, std::vector<FakeManager> managers)
        : m_managers(std::move(managers)) {
        m_context = g_main_context_new();
        m_loop = g_main_loop_new(m_context, FALSE);
        std::mutex ready;
        ready.lock();
        m_thread = std::thread([&] {
            // GDBus delivers calls on a registered object to the context that is thread-default at
            // registration, so this push has to precede Serve; otherwise OnCall would wait on the
            // default context, which this loop does not run.
            g_main_context_push_thread_default(m_context);
            m_bus = g_dbus_connection_new_for_address_sync(
                address.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
            for (FakeManager& manager : m_managers)
                Serve(manager);
            ready.unlock();
            g_main_loop_run(m_loop);
            g_object_unref(m_bus);
            g_main_context_pop_thread_default(m_context);
        });
        ready.lock();
        ready.unlock();
    }
    // The thread uses the loop and the context until g_main_loop_run returns, so it is joined
    // before the two are released; m_bus is released by the thread itself.
    ~FakeManagers() {
        g_main_loop_quit(m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    // The object is registered before the name is requested, so a client that finds the name owned
    // also finds the object behind it. GDBus keeps a pointer into m_callers, which leads on into
    // m_managers: a list leaves its elements in place as it grows, and m_managers is not changed
    // after construction.
    void Serve(FakeManager& manager) {
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(manager.interfaceXml, nullptr);
        static const GDBusInterfaceVTable vtable = {&FakeManagers::OnCall, nullptr, nullptr, {}};
        m_callers.push_back({this, &manager});
        g_dbus_connection_register_object(m_bus, manager.path, node->interfaces[0], &vtable,
                                          &m_callers.back(), nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* reply = g_dbus_connection_call_sync(
            m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", manager.name, 4u), nullptr, G_DBUS_CALL_FLAGS_NONE,
            -1, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }

    struct Caller {
        FakeManagers* self;
        FakeManager* manager;
    };

    // Runs on the service thread. The call is recorded before it is answered, so once ExitWindows
    // has its reply the entry is already in m_calls and the test can read it without waiting.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer data) {
        auto* caller = static_cast<Caller*>(data);
        // Printed without type annotations: a lone uint32 1 comes out as (1,) and two booleans as
        // (false, true), which gives entries such as org.gnome.SessionManager.Logout(1,).
        gchar* args = g_variant_print(parameters, FALSE);
        {
            std::lock_guard lock(caller->self->m_mutex);
            caller->self->m_calls.push_back(std::string(interface) + "." + method + args);
        }
        g_free(args);
        if (caller->manager->agrees)
            g_dbus_method_invocation_return_value(invocation, nullptr);
        else
            g_dbus_method_invocation_return_dbus_error(invocation, "org.example.Refused", "busy");
    }

    std::vector<FakeManager> m_managers;
    std::list<Caller> m_callers;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    GDBusConnection* m_bus = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// GDBus checks a call's arguments against this description and answers a mismatch with an error of
// its own, so a Logout with other types would not reach OnCall or be recorded.
constexpr const char* kGnomeXml =
    "<node><interface name='org.gnome.SessionManager'><method name='Logout'>"
    "<arg type='u' direction='in'/></method></interface></node>";
// The interface is org.xfce.Session.Manager, with a dot that the bus name org.xfce.SessionManager
// lacks.
constexpr const char* kXfceXml =
    "<node><interface name='org.xfce.Session.Manager'><method name='Logout'>"
    "<arg type='b' direction='in'/><arg type='b' direction='in'/></method></interface></node>";
constexpr const char* kLxdeXml =
    "<node><interface name='org.lxde.SessionManager'><method name='Logout'/></interface></node>";

// Each case gets a bus of its own: the dock's connection to the session bus
// is made anew on every call, from the environment of that moment.
TEST(LinuxSession, AsksSessionManagersInTurnUntilOneAgrees) {
    ::unsetenv("QUAYLET_SESSION");
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    FakeManagers managers(
        bus.Address(), {{"org.gnome.SessionManager", "/org/gnome/SessionManager", kGnomeXml, false},
                        {"org.xfce.SessionManager", "/org/xfce/SessionManager", kXfceXml, true},
                        {"org.lxde.SessionManager", "/org/lxde/SessionManager", kLxdeXml, true}});
    EXPECT_EQ(platform::LinuxSession().ExitWindows(), platform::ExitResult::kEnding);
    // The LXDE fake would agree too; its absence from the list shows that asking stops at the
    // first manager that agrees.
    EXPECT_EQ(managers.Calls(),
              (std::vector<std::string>{"org.gnome.SessionManager.Logout(1,)",
                                        "org.xfce.Session.Manager.Logout(false, true)"}));
}

TEST(LinuxSession, ReturnsWhenNoSessionManagerAgrees) {
    ::unsetenv("QUAYLET_SESSION");
    PrivateBus bus;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    // Nobody on the bus at all.
    EXPECT_EQ(platform::LinuxSession().ExitWindows(), platform::ExitResult::kNoAnswer);
    FakeManagers managers(bus.Address(), {{"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                           kGnomeXml, false}});
    // A manager that answers with an error gives kRefused, told apart from kNoAnswer, which covers
    // both an empty bus and no bus.
    EXPECT_EQ(platform::LinuxSession().ExitWindows(), platform::ExitResult::kRefused);
    EXPECT_EQ(managers.Calls(), std::vector<std::string>{"org.gnome.SessionManager.Logout(1,)"});
    // No bus at all.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    EXPECT_EQ(platform::LinuxSession().ExitWindows(), platform::ExitResult::kNoAnswer);
}

} // namespace
