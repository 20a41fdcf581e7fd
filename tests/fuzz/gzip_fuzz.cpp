// Compressed images come from anywhere: the inflater must stay inside any
// input, give data only for a gzip stream, and never more than its bound.
#include "platform/icons/gzip_stream.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Small, so that seeds of a few kilobytes can pass it.
constexpr std::size_t kBound = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto text = platform::InflateGzipStream(bytes, kBound);
    if (text && (text->size() > kBound || !platform::IsGzipStream(bytes)))
        std::abort();
    return 0;
}
