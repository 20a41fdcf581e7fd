#pragma once
// Which icons a reread item list must extract again: an item keeps the icon
// handle of an item of the list shown until now with the same icon file and
// index, at its own place first, else the first one not taken; only the
// others are extracted. Pure, so the rule is tested without icons.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dock {

// Where an item's icon comes from; an index below 0 means no icon.
struct IconSource {
    std::string_view file;
    std::int16_t index = -1;
    bool operator==(const IconSource&) const = default;
};

// An item without an icon.
inline constexpr int kNoIconNeeded = -2;
// An item whose icon is to be extracted.
inline constexpr int kExtractIcon = -1;

// For each item of NOW: the index of the item of OLD whose handle it takes
// over, kExtractIcon or kNoIconNeeded. No old item gives its handle twice;
// the handles not taken are to be released.
std::vector<int> PlanIconReuse(std::span<const IconSource> old, std::span<const IconSource> now);

} // namespace dock
