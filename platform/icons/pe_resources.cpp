/*
 * Finds the icon groups and icon images of a PE file by following its headers to the resource
 * directory and walking that tree. OpenResourceTree checks the headers and collects the section
 * table; ResourceTree then turns each address into a file offset through those sections and reads
 * one directory at a time. The top function picks the two icon types and resolves each of their
 * names to a byte range. All directory reads of one tree draw on the same entry budget, so a large
 * tree can use it up for later directories.
 */
#include "platform/icons/pe_resources.h"

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 24; // signature and COFF header
constexpr std::size_t kSectionSize = 40;
constexpr std::size_t kMaxSections = 96; // the Windows loader's own limit
constexpr std::size_t kDirectorySize = 16;
constexpr std::size_t kEntrySize = 8;
// Set in an entry's target when it leads to another directory; the remaining bits are an offset
// from the resource root.
constexpr std::uint32_t kSubdirectory = 0x80000000u;
// Set in an entry's name when it refers to a string instead of being a number.
constexpr std::uint32_t kNamed = 0x80000000u;
constexpr std::uint32_t kResourceDataDirectory = 2;
constexpr std::uint32_t kRtIcon = 3;
constexpr std::uint32_t kRtGroupIcon = 14;

// What it takes to map an address in the loaded image to a place in the file. The size is that of
// the bytes stored in the file, since memory beyond them has no file offset.
struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

struct DirectoryEntry {
    std::uint32_t name;
    std::uint32_t target;
};

// Walks the three fixed levels of the resource tree (type, name, language).
// Every offset is resolved through the section table and checked; the tree
// is never followed deeper than three levels, so a directory pointing back
// at itself ends there, and the entry budget bounds the number of reads.
class ResourceTree {
public:
    ResourceTree(const ByteSource& source, std::vector<Section> sections, std::uint32_t rootRva)
        : m_source(source), m_sections(std::move(sections)), m_rootRva(rootRva) {}

    // The whole range must lie in one section's stored bytes. With a section at address 0x3000
    // stored at 0x1200, rva 0x3040 gives 0x1240. The first section that fits wins; the 64-bit
    // arguments keep root plus offset from wrapping.
    std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t size) const {
        for (const Section& section : m_sections) {
            if (rva >= section.virtualAddress &&
                FitsIn(rva - section.virtualAddress, size, section.rawSize))
                return std::uint64_t{section.rawOffset} + (rva - section.virtualAddress);
        }
        return std::nullopt;
    }

    // The entries of the directory at OFFSET from the root, at most LIMIT.
    std::vector<DirectoryEntry> Directory(std::uint32_t offset, std::size_t limit) {
        std::vector<DirectoryEntry> entries;
        std::uint8_t header[kDirectorySize];
        auto at = FileOffset(std::uint64_t{m_rootRva} + offset, kDirectorySize);
        if (!at || !m_source.Read(*at, header, sizeof header))
            return entries;
        // The header counts entries with string names and entries with numbers separately; they
        // lie one after the other, so the sum covers both.
        std::size_t count = std::size_t{LoadU16(header + 12)} + LoadU16(header + 14);
        count = std::min(count, limit);
        // m_entriesRead never exceeds kMaxResourceEntries, so the subtraction cannot wrap. A
        // directory beyond the remaining budget yields no entries at all rather than a part of
        // them.
        if (count > kMaxResourceEntries - m_entriesRead)
            return entries;
        // Charged before the entries are read, so a directory whose entries cannot be read still
        // uses up budget.
        m_entriesRead += count;
        std::vector<std::uint8_t> raw(count * kEntrySize);
        auto rawAt = FileOffset(std::uint64_t{m_rootRva} + offset + kDirectorySize, raw.size());
        if (!rawAt || !m_source.Read(*rawAt, raw.data(), raw.size()))
            return entries;
        for (std::size_t i = 0; i < count; ++i)
            entries.push_back({LoadU32(&raw[i * kEntrySize]), LoadU32(&raw[i * kEntrySize + 4])});
        return entries;
    }

    // The data of a name entry: its first language's data entry.
    std::optional<ResourceRange> Data(const DirectoryEntry& nameEntry) {
        if (!(nameEntry.target & kSubdirectory))
            return std::nullopt;
        // The limit of 1 reads just the first language and charges one entry to the budget,
        // however many translations there are.
        auto languages = Directory(nameEntry.target & ~kSubdirectory, 1);
        if (languages.empty() || (languages[0].target & kSubdirectory))
            return std::nullopt;
        std::uint8_t data[16];
        // The data entry is placed relative to the resource root, but the address it holds is
        // relative to the loaded image, so the root is added here and not for dataAt.
        auto at = FileOffset(std::uint64_t{m_rootRva} + languages[0].target, sizeof data);
        if (!at || !m_source.Read(*at, data, sizeof data))
            return std::nullopt;
        std::uint32_t size = LoadU32(data + 4);
        auto dataAt = FileOffset(LoadU32(data), size);
        if (!dataAt)
            return std::nullopt;
        return ResourceRange{*dataAt, size};
    }

private:
    // Held by reference, so the source must outlive the tree.
    const ByteSource& m_source;
    std::vector<Section> m_sections;
    std::uint32_t m_rootRva;
    std::size_t m_entriesRead = 0;
};

// Goes from the file header to the optional header, then to the section table; nothing when a step
// fails or there is no resource directory.
std::optional<ResourceTree> OpenResourceTree(const ByteSource& source, std::uint32_t peOffset) {
    std::uint8_t header[kFileHeaderSize];
    if (!source.Read(peOffset, header, sizeof header))
        return std::nullopt;
    std::size_t sectionCount = LoadU16(header + 6);
    std::size_t optionalSize = LoadU16(header + 20);
    std::uint64_t optionalAt = std::uint64_t{peOffset} + kFileHeaderSize;

    std::uint8_t magic[2];
    // The section limit bounds the table allocated below.
    if (sectionCount > kMaxSections || optionalSize < 2 || !source.Read(optionalAt, magic, 2))
        return std::nullopt;
    // Where the number of data directories stands in the optional header; PE32+ has it 16 bytes
    // later because some of its fields are 64 bits wide.
    std::size_t countAt = 0;
    switch (LoadU16(magic)) {
    case 0x10B:
        countAt = 92;
        break; // PE32
    case 0x20B:
        countAt = 108;
        break; // PE32+
    default:
        return std::nullopt;
    }
    // NumberOfRvaAndSizes, then the data directories; the resource one is the third.
    std::size_t resourceAt = countAt + 4 + kResourceDataDirectory * 8;
    // resourceAt is 112 for PE32 and 128 for PE32+, so at most 136 bytes are read into this
    // buffer.
    std::uint8_t optional[240];
    // The directory must lie within the optional header's stated size, and the file must declare
    // at least three directories; otherwise these bytes would belong to something else.
    if (resourceAt + 8 > optionalSize || !source.Read(optionalAt, optional, resourceAt + 8) ||
        LoadU32(optional + countAt) <= kResourceDataDirectory)
        return std::nullopt;
    std::uint32_t rootRva = LoadU32(optional + resourceAt);
    if (rootRva == 0)
        return std::nullopt;

    // The section table starts right after the optional header, whose length is taken from the
    // file because it varies.
    std::vector<std::uint8_t> table(sectionCount * kSectionSize);
    if (!source.Read(optionalAt + optionalSize, table.data(), table.size()))
        return std::nullopt;
    std::vector<Section> sections;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::uint8_t* s = table.data() + i * kSectionSize;
        sections.push_back({LoadU32(s + 12), LoadU32(s + 16), LoadU32(s + 20)});
    }
    return ResourceTree(source, std::move(sections), rootRva);
}

} // namespace

IconResources ReadPeIconResources(const ByteSource& source, std::uint32_t peOffset) {
    IconResources resources;
    auto tree = OpenResourceTree(source, peOffset);
    if (!tree)
        return resources;
    // Only the first directory of each type is followed, so repeated type entries neither add
    // icons twice nor spend the budget again.
    bool seenIcons = false;
    bool seenGroups = false;
    for (const DirectoryEntry& type : tree->Directory(0, kMaxResourceEntries)) {
        // The icon types have numeric names and lead to a directory of names; other shapes cannot
        // hold icons.
        if ((type.name & kNamed) || !(type.target & kSubdirectory))
            continue;
        if (type.name == kRtGroupIcon && !seenGroups) {
            seenGroups = true;
            // A group without usable data is kept as an empty entry, so the groups after it keep
            // their index.
            for (const DirectoryEntry& name :
                 tree->Directory(type.target & ~kSubdirectory, kMaxResourceEntries))
                resources.groups.push_back(tree->Data(name));
        } else if (type.name == kRtIcon && !seenIcons) {
            seenIcons = true;
            for (const DirectoryEntry& name :
                 tree->Directory(type.target & ~kSubdirectory, kMaxResourceEntries)) {
                if (name.name > 0xFFFF)
                    continue; // groups name their images by 16-bit number only
                // Images are looked up by number, not position, so one without usable data is
                // simply left out.
                if (auto data = tree->Data(name))
                    resources.icons.emplace_back(static_cast<std::uint16_t>(name.name), *data);
            }
        }
    }
    SortIconsByNumber(resources);
    return resources;
}

} // namespace platform
