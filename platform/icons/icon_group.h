#pragma once
// The icon resources of a Windows executable, library or icon library as
// its resource directory lists them: the icon groups (RT_GROUP_ICON) in
// directory order and the single images (RT_ICON) by number. A group's
// directory names its images by number; PE and NE files share that format.

#include "platform/icons/icon_bytes.h"
#include "platform/icons/icon_image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Bounds shared by the resource readers, so a hostile directory costs a
// limited number of reads whatever its counts say.
inline constexpr std::size_t kMaxResourceEntries = 1u << 16;
inline constexpr std::size_t kMaxImagesPerIcon = 512;

struct ResourceRange {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

struct IconResources {
    // One element per group in directory order; empty where the group's
    // data cannot be located (it still counts, but yields no icon).
    std::vector<std::optional<ResourceRange>> groups;
    // The images by their resource number, sorted by SortIconsByNumber.
    std::vector<std::pair<std::uint16_t, ResourceRange>> icons;
};

// Sorts the images by number for lookup; of two with one number the first
// in the directory stays.
void SortIconsByNumber(IconResources& resources);

// The readable images of group INDEX; empty when there is no such group or
// its directory does not fit.
std::vector<IconImageInfo> ReadIconGroup(const ByteSource& source, const IconResources& resources,
                                         int index);

} // namespace platform
