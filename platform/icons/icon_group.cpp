/*
 * Turns an icon group's directory into the list of its readable images. The groups keep their
 * directory order, so an index means the same icon to the callers, while the single images are
 * found by binary search on their number. SortIconsByNumber must therefore have run before
 * ReadIconGroup.
 */
#include "platform/icons/icon_group.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

// Returns a pointer into resources.icons, valid until that vector changes.
const ResourceRange* FindIcon(const IconResources& resources, std::uint16_t id) {
    auto it =
        std::lower_bound(resources.icons.begin(), resources.icons.end(), id,
                         [](const auto& icon, std::uint16_t key) { return icon.first < key; });
    return it == resources.icons.end() || it->first != id ? nullptr : &it->second;
}

} // namespace

void SortIconsByNumber(IconResources& resources) {
    auto& icons = resources.icons;
    // The sort must be stable: unique keeps the first of equal numbers, which is then the first in
    // the directory.
    std::stable_sort(icons.begin(), icons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    icons.erase(std::unique(icons.begin(), icons.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                icons.end());
}

std::vector<IconImageInfo> ReadIconGroup(const ByteSource& source, const IconResources& resources,
                                         int index) {
    std::vector<IconImageInfo> images;
    if (index < 0 || static_cast<std::size_t>(index) >= resources.groups.size() ||
        !resources.groups[static_cast<std::size_t>(index)])
        return images;
    const ResourceRange& group = *resources.groups[static_cast<std::size_t>(index)];
    std::uint8_t header[kGroupHeaderSize];
    if (group.size < kGroupHeaderSize || !source.Read(group.offset, header, sizeof header))
        return images;
    std::size_t count = LoadU16(header + 4);
    // The count is bounded before it sizes the entries buffer. Three images, for example, need 6 +
    // 3 * 14 = 48 bytes of group data.
    if (LoadU16(header) != 0 || LoadU16(header + 2) != 1 || count > kMaxImagesPerIcon ||
        kGroupHeaderSize + count * kGroupEntrySize > group.size)
        return images;
    std::vector<std::uint8_t> entries(count * kGroupEntrySize);
    if (!source.Read(group.offset + kGroupHeaderSize, entries.data(), entries.size()))
        return images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries.data() + i * kGroupEntrySize;
        // A number without an image is skipped, so the result can be shorter than the count.
        const ResourceRange* icon = FindIcon(resources, LoadU16(entry + 12));
        if (!icon)
            continue;
        // The group states the image's length; resource data may be padded
        // beyond it, but never read past the resource itself.
        std::uint32_t stated = LoadU32(entry + 8);
        // With a resource of 1024 bytes, a stated 1000 gives 1000, but 0 or 2000 gives 1024.
        std::uint32_t size = stated > 0 && stated <= icon->size ? stated : icon->size;
        if (auto info = ReadIconImageInfo(source, icon->offset, size))
            images.push_back(*info);
    }
    return images;
}

} // namespace platform
