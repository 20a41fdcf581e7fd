/*
 * Loads the resource table of an NE header into memory and walks its type blocks, each a short
 * head followed by fixed-size name records. Group records and numbered image records are turned
 * into byte ranges of the file; other types are stepped over. A malformed block ends the walk, and
 * what was gathered before it is kept.
 */
#include "platform/icons/ne_resources.h"

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kTypeInfoSize = 8;
constexpr std::size_t kNameInfoSize = 12;
constexpr std::uint16_t kIntegerId = 0x8000;
constexpr std::uint16_t kRtIcon = kIntegerId | 3;
constexpr std::uint16_t kRtGroupIcon = kIntegerId | 14;
// Real files shift by 4 to 9; 16 keeps every shifted length within 32 bits.
constexpr unsigned kMaxAlignShift = 16;

} // namespace

IconResources ReadNeIconResources(const ByteSource& source, std::uint32_t neOffset) {
    IconResources resources;
    std::uint8_t header[kHeaderSize];
    if (!source.Read(neOffset, header, sizeof header))
        return resources;
    // The resource table runs from its offset up to the resident-name table
    // that follows it; both offsets are relative to the NE header.
    std::uint64_t tableAt = std::uint64_t{neOffset} + LoadU16(header + 0x24);
    std::uint16_t tableEnd = LoadU16(header + 0x26);
    // The second test also keeps source.Size() - tableAt below from wrapping.
    if (tableEnd <= LoadU16(header + 0x24) || tableAt >= source.Size())
        return resources;
    std::size_t tableSize = tableEnd - LoadU16(header + 0x24);
    // A table said to run past the end of the file is cut there.
    tableSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(tableSize, source.Size() - tableAt));
    std::vector<std::uint8_t> table(tableSize);
    if (tableSize < 2 || !source.Read(tableAt, table.data(), table.size()))
        return resources;

    unsigned shift = LoadU16(table.data());
    if (shift > kMaxAlignShift)
        return resources;
    std::size_t at = 2;
    std::size_t entries = 0;
    while (at + kTypeInfoSize <= table.size()) {
        std::uint16_t type = LoadU16(&table[at]);
        std::size_t count = LoadU16(&table[at + 2]);
        at += kTypeInfoSize;
        // Dividing the bytes left by the record size avoids an overflowing product and keeps the
        // inner loop within the table.
        if (type == 0 || count > (table.size() - at) / kNameInfoSize)
            break; // the end of the table, or a type running past it
        entries += count;
        if (entries > kMaxResourceEntries)
            break;
        for (std::size_t i = 0; i < count; ++i, at += kNameInfoSize) {
            const std::uint8_t* name = &table[at];
            // Offsets and lengths are stored in units of 1 << shift bytes: with shift 4, a stored
            // 0x123 means byte 0x1230.
            std::uint64_t offset = std::uint64_t{LoadU16(name)} << shift;
            std::uint64_t length = std::uint64_t{LoadU16(name + 2)} << shift;
            std::uint16_t id = LoadU16(name + 6);
            std::optional<ResourceRange> range;
            if (FitsIn(offset, length, source.Size()))
                range = ResourceRange{offset, static_cast<std::uint32_t>(length)};
            // A group whose data does not fit is still added, as an empty entry, so later groups
            // keep their position. An image is found by number, so an unusable one is dropped; id
            // 0x8005 is image 5.
            if (type == kRtGroupIcon)
                resources.groups.push_back(range);
            else if (type == kRtIcon && (id & kIntegerId) && range)
                resources.icons.emplace_back(static_cast<std::uint16_t>(id & ~kIntegerId), *range);
        }
    }
    SortIconsByNumber(resources);
    return resources;
}

} // namespace platform
