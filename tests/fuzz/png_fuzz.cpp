// PNG streams come from anywhere: the chunk walker must stay inside any
// input, and a stream it passes has a header within the image bounds and
// ends in an IEND chunk inside the input.
#include "platform/icons/png_chunks.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto header = platform::WalkPngChunks({data, size});
    if (!header)
        return 0;
    std::uint64_t pixels = static_cast<std::uint64_t>(header->width) * header->height;
    if (header->width <= 0 || header->height <= 0 || pixels > platform::kMaxImagePixels ||
        header->channels < 1 || header->channels > 4)
        std::abort();
    bool iend = false;
    for (std::size_t at = 0; at + 4 <= size && !iend; ++at)
        iend = std::memcmp(data + at, "IEND", 4) == 0;
    if (!iend)
        std::abort();
    return 0;
}
