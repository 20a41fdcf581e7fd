// Run benchmark: on a private Xvfb (tools/with-x-server) with a session bus of
// its own, the time from the exec of `quaylet --run` against the running
// dock to the Run dialog's window mapped, against the time from a click's
// release on the dock's logo to the same, alternating in one run, medians.
// --smoke: a few of each.

#include "bench_line.h"
#include "bench_support.h"
#include "bench_xvfb.h"
#include "private_bus.h"
#include "temp_dir.h"
#include "tests/support/xcb_request.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr char kInside[] = "QUAYLET_BENCH_BUS_RUN_INSIDE";
constexpr char kRunCaption[] = "Run";

using bench::Now;
using bench::Spawn;

// The X server as the user sees it: windows coming and going on the root
// (no window manager runs), and the pointer through XTest.
class Screen {
public:
    Screen() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = ::Atom(m_c, "WM_PROTOCOLS");
        m_delete = ::Atom(m_c, "WM_DELETE_WINDOW");
    }
    ~Screen() { DisconnectAfterRoundTrip(m_c); }
    bool Ok() const { return m_root != 0; }

    // The time a window named NAME is mapped, and the window, within 10 s.
    std::optional<std::pair<long long, xcb_window_t>> WaitForMap(const char* name) {
        while (xcb_generic_event_t* event = Next()) {
            const long long at = Now();
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped && NameOf(window) == name)
                return std::pair{at, window};
        }
        return std::nullopt;
    }
    // Waits up to 10 s for WINDOW to be unmapped.
    bool WaitForUnmap(xcb_window_t window) {
        while (xcb_generic_event_t* event = Next()) {
            const bool gone = (event->response_type & 0x7f) == XCB_UNMAP_NOTIFY &&
                              reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == window;
            std::free(event);
            if (gone)
                return true;
        }
        return false;
    }
    // Map events of windows made for a start (the dock's own) go by.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c))
            std::free(event);
    }

    // Asks WINDOW to close, as a window manager's close button does.
    void Close(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_protocols;
        event.data.data32[0] = m_delete;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_c);
    }

    // The centre of the top square of SIZE pixels of WINDOW.
    std::optional<std::pair<int, int>> TopSquare(xcb_window_t window, int size) {
        auto* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        if (!g)
            return std::nullopt;
        const std::pair<int, int> at{g->x + size / 2, g->y + size / 2};
        std::free(g);
        return at;
    }
    void Move(std::pair<int, int> at) {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            static_cast<std::int16_t>(at.first),
                            static_cast<std::int16_t>(at.second), 0);
        Sync();
    }
    void Button(bool press) {
        xcb_test_fake_input(m_c, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME,
                            m_root, 0, 0, 0);
        xcb_flush(m_c);
    }
    void Sync() { RoundTrip(m_c); }

private:
    std::string NameOf(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr);
        std::string name;
        if (reply)
            name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
        std::free(reply);
        return name;
    }
    // The next event, waiting up to 10 s; null when none came.
    xcb_generic_event_t* Next() {
        xcb_flush(m_c);
        const long long deadline = Now() + 10'000'000'000LL;
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_c))
                return event;
            const long long left = deadline - Now();
            if (left <= 0 || xcb_connection_has_error(m_c))
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left / 1'000'000) + 1);
        }
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
};

// Closes the Run dialog WINDOW and lets the dock come back to its loop,
// where it takes commands and clicks again; far enough from the last click
// that the next makes no double click.
bool CloseRun(Screen& x, xcb_window_t window) {
    x.Close(window);
    const bool closed = x.WaitForUnmap(window);
    std::this_thread::sleep_for(milliseconds(450));
    return closed;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    if (!bench::RunInsideXvfb(kInside, argc, argv))
        return 1;
    const int rounds = smoke ? 3 : 50;

    const test_support::TempDir workDir;
    const fs::path work = workDir.Path();
    bench::PrepareDock(
        work, "[Preferences]\nDouble Click On Dock=0\nEnable Sound Support=0\nButton Size=50\n");
    const test_support::PrivateBus bus;
    if (bus.Address().empty()) {
        std::fprintf(stderr, "no session bus\n");
        return 1;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);

    Screen x;
    if (!x.Ok()) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const pid_t dock = Spawn({QUAYLET_PROGRAM});
    const auto shown = x.WaitForMap("Quaylet");
    const auto logo = shown ? x.TopSquare(shown->second, 50) : std::nullopt;
    std::vector<long long> commands, clicks;
    // One of each first, not counted: both paths warm up.
    for (int i = 0; logo && i <= rounds; ++i) {
        x.Drain();
        const long long exec = Now();
        const pid_t client = Spawn({QUAYLET_PROGRAM, "--run", "bench"});
        const auto byCommand = x.WaitForMap(kRunCaption);
        int status = 1;
        waitpid(client, &status, 0);
        if (!byCommand || status != 0 || !CloseRun(x, byCommand->second))
            break;

        x.Move(*logo);
        x.Button(true);
        x.Sync();
        std::this_thread::sleep_for(milliseconds(30));
        const long long release = Now();
        x.Button(false);
        const auto byClick = x.WaitForMap(kRunCaption);
        if (!byClick || !CloseRun(x, byClick->second))
            break;
        if (i > 0) {
            commands.push_back(byCommand->first - exec);
            clicks.push_back(byClick->first - release);
        }
    }
    kill(dock, SIGTERM);
    waitpid(dock, nullptr, 0);
    if (commands.size() != static_cast<std::size_t>(rounds)) {
        std::fprintf(stderr, "Run did not open every time (%zu of %d)\n", commands.size(), rounds);
        return 1;
    }
    std::printf("openings of Run each way: %d (medians)\n", rounds);
    bench::PrintMsRow("run", "quaylet --run exec to Run mapped", bench::Median(commands) / 1e6,
                      bench::Median(clicks) / 1e6, "logo click");
    return 0;
}
