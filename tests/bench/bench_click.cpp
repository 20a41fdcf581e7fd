// Click benchmark: on a private Xvfb (tools/with-x-server), the time from a
// synthetic button release on a launcher (XTest) to the first instruction
// of the program it starts (the start recorder logs CLOCK_MONOTONIC), median
// over many clicks, for the dock's item and for a wbar launcher starting the
// same recorder; beside them the bare cost of a posix_spawn of the recorder
// from this process, and a click on a Windows program's item, which starts
// a copy of the recorder standing in for Wine, against the click on the
// recorder's own item: what telling a Windows program and finding Wine
// add. --smoke: a few clicks each.

#include "bench_line.h"
#include "bench_support.h"
#include "bench_xvfb.h"
#include "start_record.h"
#include "temp_dir.h"
#include "tests/support/xcb_request.h"
#include "wine_prefix.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr char kInside[] = "QUAYLET_BENCH_CLICK_INSIDE";

using bench::Now;
using bench::Spawn;

double MedianMs(std::vector<long long> ns) {
    return bench::Median(std::move(ns)) / 1e6;
}

// The record the recorder leaves in DIR, taken away; waits up to 5 s.
std::optional<StartRecord> TakeRecord(const fs::path& dir) {
    const long long deadline = Now() + 5'000'000'000LL;
    while (Now() < deadline) {
        if (std::optional<StartRecord> record = TakeStartRecord(dir))
            return record;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}

class Display {
public:
    Display() : m_c(xcb_connect(nullptr, nullptr)) {
        if (!xcb_connection_has_error(m_c))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Display() { DisconnectAfterRoundTrip(m_c); }
    bool Ok() const { return m_root != 0; }

    // The mapped top-level windows.
    std::set<xcb_window_t> Shown() {
        std::set<xcb_window_t> shown;
        auto* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
        if (!tree)
            return shown;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* attributes = xcb_get_window_attributes_reply(
                m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                shown.insert(children[i]);
            free(attributes);
        }
        free(tree);
        return shown;
    }

    // The window that is mapped within 10 s and not among BEFORE.
    xcb_window_t NewWindow(const std::set<xcb_window_t>& before) {
        for (int i = 0; i < 400; ++i) {
            for (xcb_window_t w : Shown())
                if (!before.count(w))
                    return w;
            std::this_thread::sleep_for(milliseconds(25));
        }
        return 0;
    }

    // The centre of the square SIZE pixels high, ROW squares down in W; the
    // middle of W for SIZE 0.
    std::pair<int, int> Point(xcb_window_t w, int size, int row) {
        auto* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        if (!g)
            return {0, 0};
        const std::pair<int, int> at =
            size ? std::pair{g->x + size / 2, g->y + row * size + size / 2}
                 : std::pair{g->x + g->width / 2, g->y + g->height / 2};
        free(g);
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
    // Every request sent has been handled by the server.
    void Sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
};

// Latencies of CLICKS clicks at each of POINTS, from the release to the
// recorder's start, one at each point in turn so that a change of the
// machine's load falls on all of them alike; a first round that is not
// counted warms the launcher up. Empty when a click started nothing.
std::vector<std::vector<long long>> Clicks(Display& x,
                                           const std::vector<std::pair<int, int>>& points,
                                           const fs::path& records, int clicks) {
    std::vector<std::vector<long long>> latencies(points.size());
    for (int i = 0; i <= clicks; ++i) {
        for (std::size_t p = 0; p < points.size(); ++p) {
            x.Move(points[p]);
            x.Button(true);
            x.Sync();
            std::this_thread::sleep_for(milliseconds(30));
            const long long before = Now();
            x.Button(false);
            const auto record = TakeRecord(records);
            if (!record)
                return {};
            if (i > 0)
                latencies[p].push_back(record->time - before);
            // Far enough apart that no two clicks make a double click.
            std::this_thread::sleep_for(milliseconds(450));
        }
    }
    return latencies;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

std::vector<long long> BareSpawns(const fs::path& records, int starts) {
    std::vector<long long> latencies;
    for (int i = 0; i < starts; ++i) {
        const long long before = Now();
        const pid_t pid = Spawn({QUAYLET_RECORDER});
        const auto record = TakeRecord(records);
        waitpid(pid, nullptr, 0);
        if (!record)
            return {};
        latencies.push_back(record->time - before);
    }
    return latencies;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    if (!bench::RunInsideXvfb(kInside, argc, argv))
        return 1;
    const int clicks = smoke ? 3 : 100;

    const test_support::TempDir workDir;
    const fs::path work = workDir.Path();
    const fs::path records = work / "records";
    for (const char* sub : {"records", "bin"})
        fs::create_directories(work / sub);
    fs::copy_file(QUAYLET_RECORDER, work / "bin" / "wine");
    // The Windows program lies in a Wine prefix and its item names it by its
    // DOS path, in other letter cases than the file's: the click pays for
    // the mapping too.
    const test_support::WinePrefix prefix((work / "prefix").string());
    prefix.Write("Games/Game.exe", "MZ");
    bench::PrepareDock(work, std::string("[Preferences]\nDouble Click On Dock=0\n"
                                         "Enable Sound Support=0\nButton Size=50\n"
                                         "[Main Dock]\nNumber Of Items=2\nItem #1=,-1,") +
                                 QUAYLET_RECORDER +
                                 ",,,,0,1~\nItem #2=,-1,C:\\GAMES\\GAME.EXE,,,,0,1~\n");
    std::ofstream(work / "wbar.cfg")
        << "i: " << QUAYLET_BAR_ICON << "\n"
        << "c: wbar --pos right --vbar --isize 32 --nanim 1 "
           "--zoomf 1 --nofont\n"
        << "t: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf/10\n\n"
        << "i: " << QUAYLET_BAR_ICON << "\nc: " << QUAYLET_RECORDER << "\nt: recorder\n\n";
    setenv("QUAYLET_RECORD_DIR", records.c_str(), 1);
    setenv("PATH", ((work / "bin").string() + ":" + std::getenv("PATH")).c_str(), 1);

    Display x;
    if (!x.Ok()) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const pid_t dock = Spawn({QUAYLET_PROGRAM});
    const xcb_window_t dockWindow = x.NewWindow(x.Shown());
    const auto items =
        dockWindow
            ? Clicks(x, {x.Point(dockWindow, 50, 1), x.Point(dockWindow, 50, 2)}, records, clicks)
            : std::vector<std::vector<long long>>{};
    const std::vector<long long> ours = items.empty() ? std::vector<long long>{} : items[0];
    const std::vector<long long> windows = items.empty() ? std::vector<long long>{} : items[1];
    Stop(dock);

    const auto before = x.Shown();
    const pid_t wbar = Spawn({"wbar", "--config", (work / "wbar.cfg").string()});
    const xcb_window_t bar = wbar > 0 ? x.NewWindow(before) : 0;
    // wbar lays out its launchers once it is up.
    std::this_thread::sleep_for(milliseconds(500));
    const auto bars = bar ? Clicks(x, {x.Point(bar, 0, 0)}, records, clicks)
                          : std::vector<std::vector<long long>>{};
    const std::vector<long long> peer = bars.empty() ? std::vector<long long>{} : bars[0];
    if (wbar > 0)
        Stop(wbar);
    const auto bare = BareSpawns(records, clicks);
    if (ours.empty() || windows.empty() || bare.empty()) {
        std::fprintf(stderr, "the dock's click started nothing\n");
        return 1;
    }

    std::printf("clicks per launcher: %d (medians)\n", clicks);
    if (!peer.empty())
        bench::PrintMsRow("click", "release to program start", MedianMs(ours), MedianMs(peer),
                          "wbar");
    else
        std::printf("wbar: its launcher started nothing\n");
    bench::PrintMsRow("click", "release to program start", MedianMs(ours), MedianMs(bare),
                      "bare spawn");
    std::printf("%-36s %8.2f ms\n", "dock click above bare spawn", MedianMs(ours) - MedianMs(bare));
    bench::PrintMsRow("click", "Windows program's item to Wine", MedianMs(windows), MedianMs(ours),
                      "program item");
    std::printf("%-36s %8.3f ms\n", "Windows program above program",
                MedianMs(windows) - MedianMs(ours));
    return 0;
}
