/*
 * Reads what an icon image says of itself, ranks images for a drawing size and prepares their
 * bytes for a decoder. ReadIconImageInfo checks sizes and range first, then reads the header as
 * PNG or DIB; the later functions rely on the dimensions, depth and location it recorded. The two
 * mask functions take the bare DIB, without the .ico header that ReadIconImageBytes puts before
 * it.
 */
#include "platform/icons/icon_image.h"

#include "platform/icons/png_chunks.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace platform {

namespace {

constexpr std::uint32_t kDibCoreHeaderSize = 12;
constexpr std::uint32_t kDibInfoHeaderSize = 40;
// An ICONDIR of 6 bytes and one ICONDIRENTRY of 16, so the image starts at byte 22.
constexpr std::size_t kIcoHeaderSize = 6 + 16;

bool PlausibleSide(long long side) {
    return side > 0 && side <= kMaxIconImageSide;
}

std::optional<IconImageInfo> PngInfo(std::span<const std::uint8_t> header) {
    auto png = ReadPngHeader(header);
    if (!png || !PlausibleSide(png->width) || !PlausibleSide(png->height))
        return std::nullopt;
    IconImageInfo info;
    info.width = png->width;
    info.height = png->height;
    // Bits per pixel over all channels: 8 bits in 4 channels give 32.
    info.bpp = png->bitDepth * png->channels;
    info.format = IconImageFormat::kPng;
    return info;
}

// HEADER must hold at least 16 bytes, as the fields up to the bit count are read; SIZE is the
// length of the whole image, which the stated header must not exceed.
std::optional<IconImageInfo> DibInfo(const std::uint8_t* header, std::uint32_t size) {
    std::uint32_t headerSize = LoadU32(header);
    long long width = 0;
    long long height = 0;
    int planes = 0;
    int bitCount = 0;
    if (headerSize == kDibCoreHeaderSize) {
        width = LoadU16(header + 4);
        height = LoadU16(header + 6);
        planes = LoadU16(header + 8);
        bitCount = LoadU16(header + 10);
    } else if (headerSize >= kDibInfoHeaderSize && headerSize <= size) {
        // These fields are signed, unlike the 16-bit ones of the core header. Read as signed, a
        // negative width or height fails the side check below instead of passing for a huge
        // number.
        width = static_cast<std::int32_t>(LoadU32(header + 4));
        height = static_cast<std::int32_t>(LoadU32(header + 8));
        planes = LoadU16(header + 12);
        bitCount = LoadU16(header + 14);
    } else {
        return std::nullopt;
    }
    // An icon's DIB holds the colour image and the mask below it, so its
    // height is twice the icon's.
    height /= 2;
    static constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    if (!PlausibleSide(width) || !PlausibleSide(height) || planes != 1 ||
        std::find(std::begin(kDepths), std::end(kDepths), bitCount) == std::end(kDepths))
        return std::nullopt;
    IconImageInfo info;
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
    info.bpp = bitCount;
    info.format = IconImageFormat::kDib;
    return info;
}

} // namespace

std::optional<IconImageInfo> ReadIconImageInfo(const ByteSource& source, std::uint64_t offset,
                                               std::uint32_t size) {
    // The smallest DIB (a core header, two colours, one row of colour and
    // one of mask) is shorter than a PNG's header.
    constexpr std::uint32_t kSmallestImage = 26;
    std::array<std::uint8_t, kPngHeaderSize> header{};
    // An image shorter than the PNG header is read only as far as it goes; the rest of the buffer
    // stays zero.
    std::size_t headerSize = std::min<std::size_t>(size, header.size());
    if (size < kSmallestImage || size > kMaxIconImageBytes ||
        !FitsIn(offset, size, source.Size()) || !source.Read(offset, header.data(), headerSize))
        return std::nullopt;
    std::optional<IconImageInfo> info;
    // The signature alone decides: an image that starts like a PNG but has a bad header is not
    // tried as a DIB.
    if (std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()))
        info = PngInfo(std::span(header).first(headerSize));
    else
        info = DibInfo(header.data(), size);
    if (info) {
        info->offset = offset;
        info->size = size;
    }
    return info;
}

std::vector<std::size_t> IconPickOrder(const std::vector<IconImageInfo>& images, int side) {
    // Rank: (class, distance, fewer colours, position); lower is better.
    // Class 0 is the exact size, 1 an image covering the square (scaled
    // down, the nearest first), 2 one that does not (the biggest first).
    auto rank = [&](std::size_t i) {
        // For side 32, images of 16, 48, 256 and two of 32 with 8 and 32 bits come out as 32 (32
        // bits), 32 (8 bits), 48, 256, 16. The position as last element leaves no ties, so
        // std::sort gives a fixed order.
        const IconImageInfo& image = images[i];
        if (image.width == side && image.height == side)
            return std::make_tuple(0, 0, -image.bpp, i);
        if (image.width >= side && image.height >= side)
            return std::make_tuple(1, std::max(image.width, image.height) - side, -image.bpp, i);
        // The negated area puts the biggest first. It fits an int because ReadIconImageInfo limits
        // each side to kMaxIconImageSide.
        return std::make_tuple(2, -image.width * image.height, -image.bpp, i);
    };
    std::vector<std::size_t> order(images.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    return order;
}

std::optional<std::vector<std::uint8_t>> ReadIconImageBytes(const ByteSource& source,
                                                            const IconImageInfo& image) {
    // Room for the .ico header is left in front, so the image is read straight into its final
    // place.
    std::size_t prefix = image.format == IconImageFormat::kDib ? kIcoHeaderSize : 0;
    std::vector<std::uint8_t> bytes(prefix + image.size);
    if (!source.Read(image.offset, bytes.data() + prefix, image.size))
        return std::nullopt;
    if (prefix == 0)
        return bytes;
    // ICONDIR with one ICONDIRENTRY whose image follows right behind it.
    auto put16 = [&](std::size_t at, unsigned value) {
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    put16(0, 0);
    put16(2, 1);
    put16(4, 1);
    // A side has one byte, in which 0 stands for 256; larger sides are written as 0 too.
    bytes[6] = static_cast<std::uint8_t>(image.width >= 256 ? 0 : image.width);
    bytes[7] = static_cast<std::uint8_t>(image.height >= 256 ? 0 : image.height);
    // The colour count is 16 for 4 bits; from 8 bits on it no longer fits the byte and is 0.
    bytes[8] = static_cast<std::uint8_t>(image.bpp < 8 ? 1u << image.bpp : 0);
    bytes[9] = 0;
    put16(10, 1);
    put16(12, static_cast<unsigned>(image.bpp));
    // The 32-bit length is written as two halves, low half first.
    put16(14, image.size & 0xFFFF);
    put16(16, image.size >> 16);
    put16(18, kIcoHeaderSize);
    put16(20, 0);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> DibTransparencyMask(std::span<const std::uint8_t> dib,
                                                             const IconImageInfo& image) {
    if (image.format != IconImageFormat::kDib || dib.size() < kDibCoreHeaderSize)
        return std::nullopt;
    std::uint64_t headerSize = LoadU32(dib.data());
    // Palette colours take 3 bytes after a core header and 4 after the later ones.
    std::uint64_t paletteEntry = headerSize == kDibCoreHeaderSize ? 3 : 4;
    std::uint64_t colours = 0;
    if (image.bpp <= 8) {
        colours = 1u << image.bpp;
        if (headerSize >= kDibInfoHeaderSize && dib.size() >= kDibInfoHeaderSize) {
            // A palette may be shorter than the depth allows. The mask's position depends on its
            // real length, so a used count of 0, or one not below the maximum, means the full
            // palette.
            std::uint32_t used = LoadU32(dib.data() + 32);
            if (used > 0 && used < colours)
                colours = used;
        }
    }
    auto width = static_cast<std::uint64_t>(image.width);
    auto height = static_cast<std::uint64_t>(image.height);
    // Rows are padded to 4 bytes: 48 pixels at 4 bits take 24 bytes, and the mask's row of 48 bits
    // takes 8.
    std::uint64_t colourStride = (width * static_cast<std::uint64_t>(image.bpp) + 31) / 32 * 4;
    std::uint64_t maskStride = (width + 31) / 32 * 4;
    std::uint64_t maskAt = headerSize + colours * paletteEntry + colourStride * height;
    // Checked before the buffer is allocated and rows are read, so the loops below stay inside
    // DIB.
    if (!FitsIn(maskAt, maskStride * height, dib.size()))
        return std::nullopt;
    std::vector<std::uint8_t> mask(width * height);
    for (std::uint64_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const std::uint8_t* row = dib.data() + maskAt + (height - 1 - y) * maskStride;
        for (std::uint64_t x = 0; x < width; ++x)
            mask[y * width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    return mask;
}

bool MakeZeroAlphaOpaque(std::span<std::uint8_t> dib, const IconImageInfo& image) {
    constexpr std::uint32_t kUncompressed = 0;
    // Other depths, core headers and compressed pixels are left untouched, since the fourth byte
    // need not be alpha there.
    if (image.format != IconImageFormat::kDib || image.bpp != 32 ||
        dib.size() < kDibInfoHeaderSize || LoadU32(dib.data()) < kDibInfoHeaderSize ||
        LoadU32(dib.data() + 16) != kUncompressed)
        return false;
    // The pixels are taken to follow the header directly, without a palette, as
    // DibTransparencyMask assumes for this depth.
    std::uint64_t pixelsAt = LoadU32(dib.data());
    std::uint64_t bytes = std::uint64_t{4} * static_cast<std::uint64_t>(image.width) *
                          static_cast<std::uint64_t>(image.height);
    if (!FitsIn(pixelsAt, bytes, dib.size()))
        return false;
    std::span<std::uint8_t> pixels = dib.subspan(pixelsAt, bytes);
    // One pixel with non-zero alpha shows that the channel is in use. The whole image is checked
    // before the first write, so a refused image stays unchanged. The mask lies behind the pixels
    // and is not touched.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        if (pixels[alpha] != 0)
            return false;
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 0xFF;
    return true;
}

} // namespace platform
