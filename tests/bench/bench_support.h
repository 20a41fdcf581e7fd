#pragma once
// What the benchmarks measure with: the monotonic clock the start recorder
// logs, and the median of a run's samples.

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds, the clock of the recorder's records, so
// a time taken here and one the recorder logged subtract.
inline long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The middle sample (the upper of the two middles of an even count); 0
// when there is none, as when every run failed.
template <typename T> T Median(std::vector<T> samples) {
    if (samples.empty())
        return T{};
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace bench
