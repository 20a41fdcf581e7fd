#pragma once
// Checks a PNG stream's structure before it goes to a decoder. A decoder
// believes a chunk's length and allocates for it, so a file of a few bytes
// claiming a 2 GB chunk, or 100000 x 100000 pixels, would cost gigabytes;
// here every chunk is walked (length, type, data and CRC, each inside the
// stream) up to IEND, and the header must come first with dimensions an
// image of this program may have. Qt-free.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

inline constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                              0x0D, 0x0A, 0x1A, 0x0A};
// The signature and the whole IHDR chunk but its CRC.
inline constexpr std::size_t kPngHeaderSize = 8 + 8 + 13;

// The most pixels any image of the program may have; a larger one is not
// decoded.
inline constexpr std::uint64_t kMaxImagePixels = 4096 * 4096;

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int channels = 0;
};

// The header of the stream whose first kPngHeaderSize bytes are BYTES:
// nothing without the signature, or when IHDR does not come first or holds
// a size of no pixels or more than kMaxImagePixels, or a depth its colour
// type does not allow.
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> bytes);

// The header of the PNG stream STREAM when, besides the header, every chunk
// up to IEND lies wholly inside it; nothing otherwise.
std::optional<PngHeader> WalkPngChunks(std::span<const std::uint8_t> stream);

} // namespace platform
