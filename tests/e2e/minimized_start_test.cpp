// Minimized starts under a real X server (Xvfb, through with-x-server) with
// a real window manager (openbox): the first window of a program started with show command 2 or
// 7 comes up iconic, and one started with 1 does not; with 7 the focus
// stays where it was.

#include "platform/shell/shell_linux.h"
#include "start_record.h"
#include "temp_dir.h"
#include "tests/support/xcb_request.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0) << args[0];
    return pid;
}

void End(pid_t pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
}

// Openbox on the private X server the test runs on (tools/with-x-server),
// and a connection for looking at window states; both ended with the test.
class XSession : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("HOME", m_dir.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
        m_connection = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_connection), 0)
            << "no X server: run under with-x-server";
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_wmState = ::Atom(m_connection, "WM_STATE");
        m_openbox = Spawn({"openbox", "--sm-disable"});
        // Openbox is ready once it manages a window of ours; a window
        // mapped earlier in its start-up could be missed.
        const xcb_window_t probe = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, probe, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            xcb_map_window(m_connection, probe);
            xcb_flush(m_connection);
            return State(probe).has_value();
        })) << "openbox did not come up";
        xcb_destroy_window(m_connection, probe);
        xcb_flush(m_connection);
    }

    void TearDown() override {
        for (pid_t helper : m_helpers)
            End(helper);
        End(m_openbox);
        if (m_connection)
            DisconnectAfterRoundTrip(m_connection);
    }

    xcb_atom_t Atom(const char* name) { return ::Atom(m_connection, name); }

    std::optional<std::uint32_t> Property(xcb_window_t window, xcb_atom_t atom, xcb_atom_t type) {
        auto* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom, type, 0, 1), nullptr);
        std::optional<std::uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }

    // Runs the GLib main loop (the watch lives in it) until DONE holds.
    static bool WaitFor(const std::function<bool()>& done) { return RunMainLoopUntil(done, 15); }

    // Starts the window helper through the shell; returns its window.
    xcb_window_t StartHelper(int showCmd, const std::string& params = {},
                             const std::string& file = QUAYLET_WINDOW_HELPER) {
        const std::string idFile = m_dir + "/window-" + std::to_string(m_helpers.size());
        ::setenv("QUAYLET_WINDOW_FILE", idFile.c_str(), 1);
        platform::LinuxShell shell;
        EXPECT_GE(shell.ShellExecute(nullptr, file, params, {}, showCmd), 32u);
        xcb_window_t window = XCB_WINDOW_NONE;
        EXPECT_TRUE(WaitFor([&] {
            std::ifstream in(idFile);
            return bool(in >> window);
        }));
        // The helper is ended through its window's pid at tear-down.
        if (auto pid = Property(window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL))
            m_helpers.push_back(static_cast<pid_t>(*pid));
        return window;
    }

    std::optional<std::uint32_t> State(xcb_window_t window) {
        return Property(window, m_wmState, m_wmState);
    }

    test_support::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
    pid_t m_openbox = -1;
    std::vector<pid_t> m_helpers;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
};

TEST_F(XSession, ShownNormallyTheWindowIsNotIconic) {
    const xcb_window_t window = StartHelper(platform::SW_SHOWNORMAL);
    EXPECT_TRUE(WaitFor([&] { return State(window) == kNormalState; }));
}

TEST_F(XSession, StartedMinimizedTheWindowIsIconic) {
    const xcb_window_t window = StartHelper(platform::SW_SHOWMINIMIZED);
    EXPECT_TRUE(WaitFor([&] { return State(window) == kIconicState; }))
        << "WM_STATE " << State(window).value_or(0);
}

TEST_F(XSession, MinimizedWithoutFocusTheWindowIsIconicAndTheFocusStays) {
    const xcb_atom_t activeWindow = Atom("_NET_ACTIVE_WINDOW");
    auto focusIsOn = [&](xcb_window_t window) {
        auto* input =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const bool focused = input && input->focus == window &&
                             Property(m_root, activeWindow, XCB_ATOM_WINDOW) == window;
        std::free(input);
        return focused;
    };
    const xcb_window_t focused = StartHelper(platform::SW_SHOWNORMAL);
    ASSERT_TRUE(WaitFor([&] { return focusIsOn(focused); }))
        << "the window started normally did not get the focus";
    // From here on, the focused window hears of every time it loses the
    // focus, if only for a moment.
    const std::uint32_t mask = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(m_connection, focused, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);

    // The helper waits for the dock's mark before it maps its window, as a
    // program that takes a moment to start gives the dock time to make it.
    const xcb_window_t window = StartHelper(platform::SW_SHOWMINNOACTIVE, "--map-when-marked");
    EXPECT_TRUE(WaitFor([&] { return State(window) == kIconicState; }));
    EXPECT_TRUE(focusIsOn(focused));
    int focusLost = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const auto* focus = reinterpret_cast<const xcb_focus_out_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_FOCUS_OUT && focus->event == focused &&
            focus->mode != XCB_NOTIFY_MODE_GRAB && focus->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
            focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            ++focusLost;
        std::free(event);
    }
    EXPECT_EQ(focusLost, 0) << "the minimized window took the focus";
}

TEST_F(XSession, WindowOfAChildOfTheStartedProgramIsIconic) {
    const xcb_window_t window = StartHelper(platform::SW_SHOWMINIMIZED, "--fork");
    EXPECT_TRUE(WaitFor([&] { return State(window) == kIconicState; }));
}

TEST_F(XSession, DesktopEntryStartedMinimizedIsIconic) {
    const std::string entry = m_dir + "/window-helper.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Window helper\nExec="
                         << QUAYLET_WINDOW_HELPER << "\n";
    const xcb_window_t window = StartHelper(platform::SW_SHOWMINIMIZED, {}, entry);
    EXPECT_TRUE(WaitFor([&] { return State(window) == kIconicState; }));
}

} // namespace
