// Start-up benchmark: on a private Xvfb, the wall time from exec to a
// program's first painted frame (the first X Damage report on one of its
// top-level windows), its resident memory 2 s later, and what it does in
// 10 s of idle (CPU ticks and context switches of all its threads). The dock
// with 8 items is measured beside a minimal Qt 6 Widgets window (the floor
// of the toolkit) and wbar with 8 launchers, and beside itself with 50
// programs that take their icons from desktop entries among 1,000 installed
// ones. The bench fails when the dock has SDL or GIO mapped at its first
// frame. --smoke: one short run each.

#include "bench_line.h"
#include "bench_support.h"
#include "bench_xvfb.h"
#include "temp_dir.h"
#include "tests/support/xcb_request.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Options {
    int runs = 9;
    double settleSeconds = 2.0;
    double idleSeconds = 10.0;
};

struct Sample {
    double firstFrameMs = 0;
    long rssKb = 0;
    std::vector<std::string> lateLibraries;
};

// Libraries for features the first frame does not show (sound, GIO's
// starts, the session bus); none may be mapped when it appears.
constexpr const char* kLateLibraries[] = {"libSDL2", "libgio-2.0", "libgobject-2.0", "libpulse",
                                          "libasound"};

struct Idle {
    long cpuTicks = 0;
    long contextSwitches = 0;
};

struct Subject {
    std::string name;
    std::vector<std::string> argv;
    std::vector<std::string> env; // NAME=value added to the bench's own
};

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    for (const std::string& e : extraEnv) {
        const std::string name = e.substr(0, e.find('=') + 1);
        std::erase_if(envStrings, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
        envStrings.push_back(e);
    }
    std::vector<char*> args, envs;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envStrings)
        envs.push_back(const_cast<char*>(e.c_str()));
    envs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envs.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long StatusField(const std::string& status, const std::string& field) {
    const auto at = status.find(field + ":");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + field.size() + 1);
}

Idle IdleCounters(pid_t pid) {
    Idle idle;
    // utime and stime are the 14th and 15th fields, after the parenthesised name.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            idle.cpuTicks += std::atol(field.c_str());
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ignored;
    for (const auto& task : fs::directory_iterator(tasks, ignored)) {
        const std::string status = ReadFile(task.path() / "status");
        idle.contextSwitches += StatusField(status, "voluntary_ctxt_switches") +
                                StatusField(status, "nonvoluntary_ctxt_switches");
    }
    return idle;
}

std::vector<std::string> LateLibrariesMapped(pid_t pid) {
    std::istringstream maps(ReadFile("/proc/" + std::to_string(pid) + "/maps"));
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        const std::string file = line.substr(line.find_last_of('/') + 1);
        for (const char* library : kLateLibraries)
            if (file.rfind(library, 0) == 0 &&
                std::find(found.begin(), found.end(), file) == found.end())
                found.push_back(file);
    }
    return found;
}

// The bench's own connection to the X server, listening for new top-level
// windows and the damage of their first drawing.
class FrameWatch {
public:
    explicit FrameWatch(const std::string& display) {
        m_c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_c)) {
            std::fprintf(stderr, "cannot connect to %s\n", display.c_str());
            std::exit(1);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fprintf(stderr, "no DAMAGE extension\n");
            std::exit(1);
        }
        m_damageEvent = ext->first_event;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }
    ~FrameWatch() { DisconnectAfterRoundTrip(m_c); }

    // Waits for the first drawing of at least 16 x 16 pixels on a new
    // top-level window; false after TIMEOUT.
    bool WaitForFirstFrame(std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
        while (Clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                const bool done = Handle(event);
                free(event);
                if (done)
                    return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
        }
        return false;
    }

private:
    bool Handle(xcb_generic_event_t* event) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == m_root) {
                xcb_damage_create(m_c, xcb_generate_id(m_c), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_c);
            }
        } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            return damage->area.width >= 16 && damage->area.height >= 16;
        }
        return false;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_damageEvent = 0;
};

std::optional<Sample> MeasureStart(const std::string& display, const Subject& subject,
                                   const Options& options, Idle* idle) {
    FrameWatch watch(display);
    const auto start = Clock::now();
    const pid_t pid = Spawn(subject.argv, subject.env);
    if (pid < 0)
        return std::nullopt;
    std::optional<Sample> sample;
    if (watch.WaitForFirstFrame(std::chrono::seconds(20))) {
        sample = Sample{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0,
                        LateLibrariesMapped(pid)};
        std::this_thread::sleep_for(std::chrono::duration<double>(options.settleSeconds));
        sample->rssKb = StatusField(ReadFile("/proc/" + std::to_string(pid) + "/status"), "VmRSS");
        if (idle) {
            const Idle before = IdleCounters(pid);
            std::this_thread::sleep_for(std::chrono::duration<double>(options.idleSeconds));
            const Idle after = IdleCounters(pid);
            *idle = {after.cpuTicks - before.cpuTicks,
                     after.contextSwitches - before.contextSwitches};
        }
    }
    Stop(pid);
    return sample;
}

struct Result {
    double firstFrameMs;
    double rssKb;
    Idle idle;
    std::vector<std::string> lateLibraries; // of any run
};

// The programs take turns, one start each per round, so that a change in
// the machine's load (other builds, the page cache) falls on all of them
// alike rather than on whichever was measured at the time. A program that
// shows no frame gets no result.
std::vector<std::optional<Result>>
Measure(const std::string& display, const std::vector<Subject>& subjects, const Options& options) {
    const std::size_t count = subjects.size();
    std::vector<std::vector<double>> frames(count), rss(count);
    std::vector<Idle> idle(count);
    std::vector<std::vector<std::string>> late(count);
    std::vector<bool> failed(count, false);
    for (int run = 0; run < options.runs; ++run) {
        // The idle look is taken once, on the last round.
        const bool last = run == options.runs - 1;
        for (std::size_t i = 0; i < count; ++i) {
            if (failed[i])
                continue;
            auto sample = MeasureStart(display, subjects[i], options, last ? &idle[i] : nullptr);
            if (!sample) {
                std::fprintf(stderr, "%s showed no frame\n", subjects[i].name.c_str());
                failed[i] = true;
                continue;
            }
            frames[i].push_back(sample->firstFrameMs);
            rss[i].push_back(static_cast<double>(sample->rssKb));
            for (const std::string& library : sample->lateLibraries)
                if (std::find(late[i].begin(), late[i].end(), library) == late[i].end())
                    late[i].push_back(library);
        }
    }
    std::vector<std::optional<Result>> results(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!failed[i])
            results[i] = Result{bench::Median(frames[i]), bench::Median(rss[i]), idle[i], late[i]};
    return results;
}

void WriteIcon(const fs::path& path, int hue) {
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(hue, 200, 220));
    image.save(QString::fromStdString(path.string()), "PNG");
}

// A Windows directory with 8 items and a wbar configuration with the same 8
// icons as launchers, in WORK.
void PrepareFixtures(const fs::path& work) {
    fs::create_directories(work / "windir");
    fs::create_directories(work / "runtime");
    fs::permissions(work / "runtime", fs::perms::owner_all);
    std::ofstream ini(work / "windir" / "quaylet.ini");
    ini << "[Main Dock]\nNumber Of Items=8\n";
    std::ofstream wbar(work / "wbar.cfg");
    WriteIcon(work / "bar.png", 0);
    wbar << "i: " << (work / "bar.png").string() << "\n"
         << "c: wbar --pos right --vbar --isize 32 --idist 5 --nanim 1 --nofont\n"
         << "t: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf/10\n\n";
    for (int i = 0; i < 8; ++i) {
        const fs::path icon = work / ("icon" + std::to_string(i) + ".png");
        WriteIcon(icon, i * 40);
        ini << "Item #" << i + 1 << "=" << icon.string() << ",0,/bin/true,,,,0,1~\n";
        wbar << "i: " << icon.string() << "\nc: /bin/true\nt: Item " << i + 1 << "\n\n";
    }
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A second Windows directory whose 50 items are Linux programs that take
// their icons from their desktop entries, among 1,000 installed entries in
// the user's applications folder (some in vendor subfolders), the icons in
// the user's hicolor theme; and a third whose 50 items name the same icon
// files directly, which sets the cost of 50 icons apart from that of
// finding them.
void PrepareDesktopEntryFixtures(const fs::path& work) {
    constexpr int kItems = 50;
    constexpr int kEntries = 1000;
    const fs::path share = work / ".local/share";
    const fs::path apps = share / "applications";
    fs::create_directories(work / "windir50");
    fs::create_directories(work / "windir50png");
    std::ofstream ini(work / "windir50" / "quaylet.ini");
    std::ofstream pngIni(work / "windir50png" / "quaylet.ini");
    ini << "[Main Dock]\nNumber Of Items=" << kItems << "\n";
    pngIni << "[Main Dock]\nNumber Of Items=" << kItems << "\n";
    for (int i = 0; i < kEntries; ++i) {
        // Every fifth entry lies in a vendor subfolder: benchvendor-app-N.desktop.
        const bool vendor = i % 5 == 4;
        const std::string name = (vendor ? "benchvendor-app-" : "bench-app-") + std::to_string(i);
        const fs::path entry =
            vendor ? apps / "benchvendor" / ("app-" + std::to_string(i) + ".desktop")
                   : apps / (name + ".desktop");
        WriteText(entry, "[Desktop Entry]\nType=Application\nName=" + name + "\nIcon=" + name +
                             "\nExec=" + name + " %U\n");
        if (i >= kItems)
            continue;
        const fs::path program = work / "bin" / name;
        WriteText(program, "#!/bin/sh\nexit 0\n");
        fs::permissions(program, fs::perms::owner_all);
        const fs::path icon = share / "icons/hicolor/48x48/apps" / (name + ".png");
        fs::create_directories(icon.parent_path());
        WriteIcon(icon, i * 7);
        ini << "Item #" << i + 1 << "=" << program.string() << ",0," << program.string()
            << ",,,,0,1~\n";
        pngIni << "Item #" << i + 1 << "=" << icon.string() << ",0," << program.string()
               << ",,,,0,1~\n";
    }
}

void PrintRow(const char* figure, double ours, double peer, const char* peerName,
              const char* unit) {
    std::printf("%-34s %10.1f %s  %-10s %10.1f %s  ratio %.2f\n", figure, ours, unit, peerName,
                peer, unit, peer > 0 ? ours / peer : 0.0);
    bench::PrintLine(std::string("startup: ") + figure, ours, unit, peerName, peer);
}

} // namespace

int main(int argc, char* argv[]) {
    // Tall enough for the 50-item dock, which would otherwise warn first.
    if (!bench::RunInsideXvfb("QUAYLET_BENCH_STARTUP_INSIDE", argc, argv, "1024x2600x24"))
        return 1;
    Options options;
    if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0)
        options = {1, 0.2, 1.0};
    const test_support::TempDir workDir;
    const fs::path work = workDir.Path();
    PrepareFixtures(work);
    PrepareDesktopEntryFixtures(work);

    const std::string display = std::getenv("DISPLAY");
    const std::vector<std::string> env = {"DISPLAY=" + display,
                                          "QUAYLET_WINDIR=" + (work / "windir").string(),
                                          "XDG_RUNTIME_DIR=" + (work / "runtime").string(),
                                          "HOME=" + work.string(), "QT_QPA_PLATFORM=xcb"};
    const Subject dock{"quaylet", {QUAYLET_PROGRAM}, env};
    const Subject floor{"qt-floor", {QT_FLOOR_PROGRAM}, env};
    const Subject wbar{"wbar", {"wbar", "--config", (work / "wbar.cfg").string()}, env};
    auto withWindowsDirectory = [&](const char* folder) {
        std::vector<std::string> changed = env;
        std::erase_if(changed,
                      [](const std::string& e) { return e.starts_with("QUAYLET_WINDIR="); });
        changed.push_back("QUAYLET_WINDIR=" + (work / folder).string());
        changed.push_back("PATH=" + (work / "bin").string() + ":" + std::getenv("PATH"));
        return changed;
    };
    const Subject entries{"quaylet-entries", {QUAYLET_PROGRAM}, withWindowsDirectory("windir50")};
    const Subject pngs{"quaylet-pngs", {QUAYLET_PROGRAM}, withWindowsDirectory("windir50png")};

    const auto results = Measure(display, {dock, floor, wbar, entries, pngs}, options);
    const auto& ours = results[0];
    const auto& qt = results[1];
    const auto& peer = results[2];
    const auto& withEntries = results[3];
    const auto& withPngs = results[4];
    if (!ours || !qt || !withEntries || !withPngs)
        return 1;

    std::printf("runs per program: %d, interleaved (medians); idle: %.0f s\n", options.runs,
                options.idleSeconds);
    PrintRow("exec to first frame", ours->firstFrameMs, qt->firstFrameMs, "qt-floor", "ms");
    PrintRow("resident memory after settling", ours->rssKb / 1024, qt->rssKb / 1024, "qt-floor",
             "MB");
    PrintRow("first frame, 50 entry items of 1000", withEntries->firstFrameMs, ours->firstFrameMs,
             "8 items", "ms");
    PrintRow("first frame, 50 entry items of 1000", withEntries->firstFrameMs,
             withPngs->firstFrameMs, "50 PNGs", "ms");
    if (peer) {
        PrintRow("exec to first frame", ours->firstFrameMs, peer->firstFrameMs, "wbar", "ms");
        PrintRow("resident memory after settling", ours->rssKb / 1024, peer->rssKb / 1024, "wbar",
                 "MB");
    }
    std::printf("idle: quaylet %ld CPU ticks, %ld context switches; qt-floor %ld, %ld",
                ours->idle.cpuTicks, ours->idle.contextSwitches, qt->idle.cpuTicks,
                qt->idle.contextSwitches);
    if (peer)
        std::printf("; wbar %ld, %ld", peer->idle.cpuTicks, peer->idle.contextSwitches);
    std::printf("\nquaylet at its first frame maps of SDL, GIO and the sound servers:");
    for (const std::string& library : ours->lateLibraries)
        std::printf(" %s", library.c_str());
    std::printf("%s\n", ours->lateLibraries.empty() ? " nothing" : "");
    return ours->lateLibraries.empty() ? 0 : 1;
}
