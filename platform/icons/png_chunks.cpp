/*
 * Checks a PNG stream's framing without decoding any pixels. WalkPngChunks has ReadPngHeader
 * accept the signature and IHDR, then steps from chunk to chunk by their declared lengths and
 * returns that same header once it meets IEND. A CRC only counts towards a chunk's size; its value
 * is not compared.
 */
#include "platform/icons/png_chunks.h"

#include "platform/icons/icon_bytes.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kChunkFrameSize = 4 + 4 + 4; // length, type, CRC
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

bool IsChunkType(const std::uint8_t* type) {
    return std::all_of(type, type + 4, [](std::uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// The number of channels of COLOUR_TYPE when DEPTH is allowed for it.
int ChannelsFor(int colourType, int depth) {
    auto oneOf = [depth](std::initializer_list<int> depths) {
        return std::find(depths.begin(), depths.end(), depth) != depths.end();
    };
    // Zero marks a pair PNG does not allow; ReadPngHeader then gives no header.
    switch (colourType) {
    case 0:
        return oneOf({1, 2, 4, 8, 16}) ? 1 : 0; // grey
    case 2:
        return oneOf({8, 16}) ? 3 : 0; // RGB
    case 3:
        return oneOf({1, 2, 4, 8}) ? 1 : 0; // palette
    case 4:
        return oneOf({8, 16}) ? 2 : 0; // grey and alpha
    case 6:
        return oneOf({8, 16}) ? 4 : 0; // RGBA
    default:
        return 0;
    }
}

} // namespace

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPngHeaderSize ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return std::nullopt;
    const std::uint8_t* ihdr = bytes.data() + kPngSignature.size();
    if (LoadU32BigEndian(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint64_t width = LoadU32BigEndian(ihdr + 8);
    std::uint64_t height = LoadU32BigEndian(ihdr + 12);
    // IHDR's data follows 8 bytes of length and type: width at 8, height at 12, depth at 16,
    // colour type at 17.
    int channels = ChannelsFor(ihdr[17], ihdr[16]);
    // Both sides stay within 16777216, so the casts to int below cannot overflow; 4096 x 4096
    // passes, 4097 x 4096 does not.
    if (width == 0 || height == 0 || width > kMaxImagePixels || height > kMaxImagePixels ||
        width * height > kMaxImagePixels || channels == 0)
        return std::nullopt;
    PngHeader header;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitDepth = ihdr[16];
    header.channels = channels;
    return header;
}

std::optional<PngHeader> WalkPngChunks(std::span<const std::uint8_t> stream) {
    auto header = ReadPngHeader(stream);
    if (!header)
        return std::nullopt;
    // Starting at 8, the walk takes IHDR again as its first chunk, so that its CRC must lie inside
    // the stream too.
    std::uint64_t at = kPngSignature.size();
    while (FitsIn(at, kChunkFrameSize, stream.size())) {
        const std::uint8_t* chunk = stream.data() + at;
        std::uint32_t length = LoadU32BigEndian(chunk);
        if (length > kMaxChunkLength || !IsChunkType(chunk + 4) ||
            !FitsIn(at, kChunkFrameSize + length, stream.size()))
            return std::nullopt;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return header;
        // Even an empty chunk moves on by 12 bytes, so the loop always ends.
        at += kChunkFrameSize + length;
    }
    return std::nullopt;
}

} // namespace platform
