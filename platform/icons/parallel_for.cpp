#include "platform/icons/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <sched.h>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The processors of the program's affinity mask, which taskset and cgroups
// narrow; hardware_concurrency counts them all.
std::size_t UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace

void ParallelFor(std::size_t count, std::size_t maxThreads,
                 const std::function<void(std::size_t)>& work) {
    const std::size_t threads = std::min({count, maxThreads, UsableProcessors()});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    // Each thread takes the next piece, so a slow piece holds up no others.
    std::atomic<std::size_t> next{0};
    auto takePieces = [&] {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            work(i);
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(takePieces);
    takePieces();
}

} // namespace platform
