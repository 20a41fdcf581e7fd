/*
 * Reads the image list at the start of an icon file, checking the header first and then asking
 * ReadIconImageInfo about each entry's image.
 */
#include "platform/icons/ico_file.h"

#include "platform/icons/icon_group.h"

namespace platform {

namespace {
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kTypeIcon = 1; // 2 would be a cursor
} // namespace

std::optional<std::vector<IconImageInfo>> ReadIcoDirectory(const ByteSource& source) {
    std::uint8_t header[kHeaderSize];
    if (!source.Read(0, header, sizeof header))
        return std::nullopt;
    std::size_t count = LoadU16(header + 4);
    if (LoadU16(header) != 0 || LoadU16(header + 2) != kTypeIcon || count == 0 ||
        count > kMaxImagesPerIcon)
        return std::nullopt;
    // The entries follow the header directly: three images take 48 bytes, from 6 up to 54.
    std::vector<std::uint8_t> entries(count * kEntrySize);
    if (!source.Read(kHeaderSize, entries.data(), entries.size()))
        return std::nullopt;
    std::vector<IconImageInfo> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries.data() + i * kEntrySize;
        // An entry keeps its image's size at 8 and offset at 12; one that yields no info is left
        // out and the rest still count.
        if (auto info = ReadIconImageInfo(source, LoadU32(entry + 12), LoadU32(entry + 8)))
            images.push_back(*info);
    }
    return images;
}

} // namespace platform
