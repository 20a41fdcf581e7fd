#pragma once
// The one machine-readable row every benchmark prints beside its own table,
// so `make bench` can gather the figures of all of them into one table:
// BENCH, figure, ours, unit, peer, peer's figure, ours / peer, tab-separated.

#include <cstdio>
#include <string>

namespace bench {

inline void PrintLine(const std::string& figure, double ours, const char* unit,
                      const std::string& peerName, double peer) {
    std::printf("BENCH\t%s\t%.6g\t%s\t%s\t%.6g\t%.6g\n", figure.c_str(), ours, unit,
                peerName.c_str(), peer, peer > 0 ? ours / peer : 0.0);
}

// A latency against its peer in milliseconds, as a table row for the eye
// and as the BENCH line of BENCHMARK ("click", "run").
inline void PrintMsRow(const std::string& benchmark, const char* figure, double ours, double peer,
                       const char* peerName) {
    std::printf("%-36s %8.2f ms  %-16s %8.2f ms  ratio %.2f\n", figure, ours, peerName, peer,
                peer > 0 ? ours / peer : 0.0);
    PrintLine(benchmark + ": " + figure, ours, "ms", peerName, peer);
}

} // namespace bench
