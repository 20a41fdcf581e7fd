// Time from a ShellExecute call to the started program's first instruction
// (the start recorder logs it), median over many starts, against the floor:
// posix_spawn of the same recorder from a bare C program, in the same run.

#include "bench_line.h"
#include "bench_support.h"
#include "platform/shell/shell_linux.h"
#include "start_record.h"
#include "temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Starts run strictly one after another: the next begins only once the previous program's record
// has been taken. An empty list reports failure, which main detects by its size.
std::vector<long long> ShellStarts(const std::string& records, int starts) {
    platform::LinuxShell shell;
    std::vector<long long> latencies;
    for (int i = 0; i < starts; ++i) {
        // Taken before the call, so the latency includes the work inside ShellExecute as well as
        // the new process's own start.
        const long long before = bench::Now();
        if (shell.ShellExecute(nullptr, QUAYLET_RECORDER, "", {}, platform::SW_SHOWNORMAL) < 32)
            return {};
        std::optional<StartRecord> record;
        // The main loop keeps running while the record is polled for, and the predicate leaves its
        // find in the outer variable.
        RunMainLoopUntil([&] {
            record = TakeStartRecord(records);
            return record.has_value();
        });
        // The wait can end without a record, so the optional is checked before its time is read.
        if (!record)
            return {};
        latencies.push_back(record->time - before);
    }
    return latencies;
}

// The helper program does its own starts and prints one latency in nanoseconds for each. Reading
// stops at the first thing that is not a number, and a failed popen leaves the list empty.
std::vector<long long> FloorStarts(int starts) {
    const std::string command =
        std::string(QUAYLET_SPAWN_FLOOR) + " " + QUAYLET_RECORDER + " " + std::to_string(starts);
    std::vector<long long> latencies;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        long long ns;
        while (std::fscanf(pipe, "%lld", &ns) == 1)
            latencies.push_back(ns);
        ::pclose(pipe);
    }
    return latencies;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int starts = smoke ? 5 : 200;
    const test_support::TempDir recordsDir;
    const std::string& records = recordsDir.Path();
    ::setenv("QUAYLET_RECORD_DIR", records.c_str(), 1);
    ::unsetenv("DISPLAY");

    const std::vector<long long> floor = FloorStarts(starts);
    const std::vector<long long> shell = ShellStarts(records, starts);
    // A short list on either side ends the run, so the medians compare equal numbers of starts.
    if (floor.size() != std::size_t(starts) || shell.size() != std::size_t(starts)) {
        std::fprintf(stderr, "bench_start: a start failed\n");
        return 1;
    }
    // Latencies are in nanoseconds; dividing by 1000 turns 1,500,000 into 1500 us.
    const double shellUs = bench::Median(shell) / 1000.0;
    const double floorUs = bench::Median(floor) / 1000.0;
    std::printf("%-48s %12s %18s %7s\n", "figure", "ShellExecute", "posix_spawn floor", "ratio");
    std::printf("%-48s %10.1fus %16.1fus %7.2f\n",
                ("start to first instruction, median of " + std::to_string(starts)).c_str(),
                shellUs, floorUs, floorUs > 0 ? shellUs / floorUs : 0.0);
    bench::PrintLine("start: ShellExecute to first instruction", shellUs, "us", "posix_spawn floor",
                     floorUs);
    return 0;
}
