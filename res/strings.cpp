/*
 * Looks up texts by number with a linear scan of a constant table, so rows need no order.
 */
#include "res/strings.h"

#include <algorithm>
#include <array>

namespace res {
namespace {

struct StringEntry {
    int id;
    std::string_view text;
};

constexpr std::array kStringTable{
    StringEntry{kIdsVersion, "4.00"},
    StringEntry{kIdsDate, "7/15/92"},
};

} // namespace

// Id 251 gives "7/15/92"; 252 matches nothing.
std::string_view LoadString(int id) {
    const auto entry = std::ranges::find(kStringTable, id, &StringEntry::id);
    return entry == kStringTable.end() ? std::string_view{} : entry->text;
}

} // namespace res
