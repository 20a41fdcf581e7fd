#pragma once
// What reading compressed images has cost this process: the bytes zlib's
// inflate has written, counted by wrapping it at link time
// (-Wl,--wrap=inflate).

#include <cstdint>

namespace icon_fixtures {

std::uint64_t InflatedBytes();

} // namespace icon_fixtures
