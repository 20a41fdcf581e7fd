// The icon service on a 100 MB Windows program (three icons and a large
// appended overlay), timed beside icoutils doing the same work on the same
// file in the same run: counting the icons (ExtractIcon -1 against
// `wrestool -l`) and pulling one out as a 32 x 32 picture (ExtractIcon 0
// against `wrestool -x -t14` and `icotool -x`). quaylet-icon's count is
// timed too, process against process. Medians of repeated rounds.
// Usage: bench_icons [--smoke]

#include "bench_line.h"
#include "platform/icons/icons_qt.h"
#include "temp_dir.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kFileSize = 100u << 20;

// Runs ARGV with its output in OUT (or nowhere); its exit status.
int Run(const std::vector<std::string>& argv, const std::string& out = "/dev/null") {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Median microseconds per call of WORK, run COUNT times in each of ROUNDS.
double MedianMicros(int rounds, int count, const std::function<void()>& work) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < count; ++i)
            work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        count);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Fail(const char* what) {
    std::fprintf(stderr, "bench_icons: %s\n", what);
    std::exit(1);
}

// The fixture program followed by an overlay of non-zero bytes up to 100 MB.
void MakeLargeProgram(const std::string& path) {
    fs::copy_file(ICON_FIXTURES "/three.exe", path);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    std::vector<char> chunk(1 << 20);
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(i * 131 + 7);
    while (static_cast<std::uint64_t>(out.tellp()) + chunk.size() <= kFileSize)
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!out)
        Fail("cannot write the 100 MB program");
}

int CountLines(const std::string& path, const char* needle) {
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find(needle) != std::string::npos;
    return count;
}

void Row(const char* operation, double ours, const char* peer, double theirs) {
    std::printf("%-44s %12.1f %-28s %12.1f %9.0fx\n", operation, ours, peer, theirs, theirs / ours);
    bench::PrintLine(std::string("icons: ") + operation, ours, "us", peer, theirs);
}

} // namespace

int main(int argc, char** argv) {
    bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const test_support::TempDir workDir;
    const std::string& dir = workDir.Path();
    const std::string big = dir + "/big.exe";
    MakeLargeProgram(big);

    const int oursRounds = smoke ? 3 : 15;
    const int oursCount = smoke ? 20 : 500;
    const int peerRounds = smoke ? 2 : 15;
    platform::QtIcons icons;

    // Both sides must do the real work on this file; the first runs also
    // bring it into the page cache for everyone.
    if (icons.ExtractIcon(big, -1) != 3)
        Fail("ExtractIcon does not count 3 icons");
    const std::string listing = dir + "/listing.txt";
    if (Run({"wrestool", "-l", big}, listing) != 0 || CountLines(listing, "--type=14") != 3)
        Fail("wrestool does not list 3 icon groups");
    const std::string group = dir + "/group.ico";
    const std::string png = dir + "/icon.png";
    auto peerExtract = [&] {
        if (Run({"wrestool", "-x", "-t14", "-n1", "-o", group, big}) != 0 ||
            Run({"icotool", "-x", "-w", "32", "-b", "24", "-o", png, group}) != 0)
            Fail("wrestool and icotool cannot extract the icon");
    };
    peerExtract();
    if (!fs::exists(png))
        Fail("icotool wrote no picture");
    const std::string tool = QUAYLET_ICON_TOOL;
    if (Run({tool, "count", big}, listing) != 0 || CountLines(listing, "3") != 1)
        Fail("quaylet-icon does not count 3 icons");

    double oursCountMicros =
        MedianMicros(oursRounds, oursCount, [&] { icons.ExtractIcon(big, -1); });
    double peerCountMicros = MedianMicros(peerRounds, 1, [&] { Run({"wrestool", "-l", big}); });
    double oursExtractMicros = MedianMicros(oursRounds, oursCount, [&] {
        platform::HICON icon = icons.ExtractIcon(big, 0);
        if (icon < 2)
            Fail("ExtractIcon gives no icon");
        icons.DestroyIcon(icon);
    });
    double peerExtractMicros = MedianMicros(peerRounds, 1, peerExtract);
    double toolMicros = MedianMicros(peerRounds, 1, [&] { Run({tool, "count", big}); });

    std::printf("icons in a %llu MB PE32+ program (3 icons, appended overlay)%s\n",
                static_cast<unsigned long long>(kFileSize >> 20), smoke ? ", smoke run" : "");
    std::printf("%-44s %12s %-28s %12s %10s\n", "operation", "ours (us)", "peer", "peer (us)",
                "ratio");
    Row("count: ExtractIcon(file, -1)", oursCountMicros, "wrestool -l", peerCountMicros);
    Row("extract: ExtractIcon(file, 0), 32x32 image", oursExtractMicros,
        "wrestool -x -t14 + icotool -x", peerExtractMicros);
    Row("count, as a process: quaylet-icon count", toolMicros, "wrestool -l", peerCountMicros);
    return 0;
}
