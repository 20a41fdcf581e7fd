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

} // namespace bench
