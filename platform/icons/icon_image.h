#pragma once
// One image of an icon as the containers store it (a Windows DIB with its
// mask, or a PNG stream): its size and depth read from the image's own
// header, where its bytes lie, which image of an icon fits a size best, and
// the single-image .ico that hands the chosen bytes to a decoder.

#include "platform/icons/icon_bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

enum class IconImageFormat { kDib, kPng };

struct IconImageInfo {
    int width = 0;
    int height = 0;
    int bpp = 0;
    IconImageFormat format = IconImageFormat::kDib;
    std::uint64_t offset = 0; // of the image's bytes in the source
    std::uint32_t size = 0;
};

// The largest image taken; bigger ones are refused, not decoded.
inline constexpr int kMaxIconImageSide = 1024;
inline constexpr std::uint32_t kMaxIconImageBytes = 8u << 20;

// Reads the header of the image stored at [offset, offset + size) of
// SOURCE; nothing when the range is outside the source or holds no
// plausible DIB or PNG image.
std::optional<IconImageInfo> ReadIconImageInfo(const ByteSource& source, std::uint64_t offset,
                                               std::uint32_t size);

// Indices of IMAGES from best to worst for drawing at SIDE x SIDE pixels:
// the exact size first, else the nearest larger one (to be scaled down),
// else the largest; among equal sizes the one with the most colours, then
// the earlier one.
std::vector<std::size_t> IconPickOrder(const std::vector<IconImageInfo>& images, int side);

// The image's bytes: for a DIB a complete one-image .ico file, for a PNG
// the PNG stream itself. Nothing when they cannot be read.
std::optional<std::vector<std::uint8_t>> ReadIconImageBytes(const ByteSource& source,
                                                            const IconImageInfo& image);

// The AND mask of a DIB icon image whose bytes are DIB (without an .ico
// header), top row first, one byte per pixel, 1 where the icon is
// transparent. Nothing when DIB holds no complete mask.
std::optional<std::vector<std::uint8_t>> DibTransparencyMask(std::span<const std::uint8_t> dib,
                                                             const IconImageInfo& image);

// Windows draws a 32-bit image whose alpha is zero throughout through its
// AND mask, as it draws an icon made before alpha channels. Gives such an
// image of DIB (bytes as for DibTransparencyMask) opaque alpha so that the
// mask can be applied to it; true when it did.
bool MakeZeroAlphaOpaque(std::span<std::uint8_t> dib, const IconImageInfo& image);

} // namespace platform
