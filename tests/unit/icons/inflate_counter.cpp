#include "inflate_counter.h"

#include <atomic>
#include <zlib.h>

namespace {

// Icons are decoded on several threads at a time.
std::atomic<std::uint64_t> inflated{0};

} // namespace

extern "C" int __real_inflate(z_streamp stream, int flush);

extern "C" int __wrap_inflate(z_streamp stream, int flush) {
    const uInt room = stream->avail_out;
    const int status = __real_inflate(stream, flush);
    inflated += room - stream->avail_out;
    return status;
}

std::uint64_t icon_fixtures::InflatedBytes() {
    return inflated;
}
