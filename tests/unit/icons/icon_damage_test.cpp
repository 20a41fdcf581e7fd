// Damaged containers: every fixture cut at every length and with its
// header and directory bytes overwritten, and hand-made directories that
// loop or claim more than the file holds. The parsers must stay inside the
// data and may only ever report images the intact file has.
#include "fixture_files.h"
#include "platform/icons/icon_container.h"
#include "platform/icons/ne_resources.h"
#include "platform/icons/pe_resources.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <tuple>

using namespace platform;
using icon_fixtures::FixtureBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;
using ImageKey = std::tuple<int, int, int, std::uint64_t>;

std::set<ImageKey> AllImages(const ByteSource& source, const IconContainer& container) {
    std::set<ImageKey> keys;
    for (int i = 0; i < container.Count(); ++i)
        for (const IconImageInfo& image : container.Images(i)) {
            EXPECT_TRUE(FitsIn(image.offset, image.size, source.Size()));
            EXPECT_TRUE(ReadIconImageBytes(source, image));
            keys.insert({image.width, image.height, image.bpp, image.offset});
        }
    return keys;
}

// Parses DAMAGED and checks that whatever it yields is part of INTACT.
void ExpectSubset(std::span<const std::uint8_t> damaged, const std::set<ImageKey>& intact,
                  std::size_t what) {
    MemoryByteSource source(damaged);
    auto container = IconContainer::Open(source);
    if (!container)
        return;
    if (container->Kind() == IconContainerKind::kIco) {
        EXPECT_EQ(container->Count(), 1) << "cut at " << what;
    }
    for (const ImageKey& key : AllImages(source, *container)) {
        EXPECT_TRUE(intact.count(key)) << "cut at " << what;
    }
}

// The byte ranges that hold structure rather than pixels: everything up to
// the first image, every group directory and every image header.
std::vector<std::pair<std::uint64_t, std::uint64_t>> StructureRanges(const Bytes& bytes) {
    MemoryByteSource source(bytes);
    auto container = IconContainer::Open(source);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    std::uint64_t firstImage = bytes.size();
    for (int i = 0; i < container->Count(); ++i)
        for (const IconImageInfo& image : container->Images(i)) {
            firstImage = std::min(firstImage, image.offset);
            ranges.emplace_back(image.offset, image.offset + 40);
        }
    IconResources resources;
    std::uint32_t newHeader = bytes.size() > 0x40 ? LoadU32(&bytes[0x3C]) : 0;
    if (container->Kind() == IconContainerKind::kPe)
        resources = ReadPeIconResources(source, newHeader);
    else if (container->Kind() == IconContainerKind::kNe)
        resources = ReadNeIconResources(source, newHeader);
    for (const auto& group : resources.groups)
        ranges.emplace_back(group->offset, group->offset + group->size);
    // Headers and the section table; for PE files the resource directory
    // lies just before the first image.
    ranges.emplace_back(0, std::min<std::uint64_t>(1024, bytes.size()));
    ranges.emplace_back(firstImage > 2048 ? firstImage - 2048 : 0, firstImage);
    return ranges;
}

class Damaged : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_bytes = FixtureBytes(GetParam());
        MemoryByteSource source(m_bytes);
        auto intact = IconContainer::Open(source);
        ASSERT_TRUE(intact);
        m_images = AllImages(source, *intact);
        ASSERT_FALSE(m_images.empty());
    }
    Bytes m_bytes;
    std::set<ImageKey> m_images;
};

TEST_P(Damaged, CutAtEveryLength) {
    for (std::size_t length = 0; length < m_bytes.size(); ++length)
        ExpectSubset(std::span(m_bytes).first(length), m_images, length);
}

TEST_P(Damaged, OverwrittenHeadersAndDirectories) {
    const Bytes& bytes = m_bytes;
    std::set<std::uint64_t> positions;
    for (auto [from, to] : StructureRanges(bytes))
        for (std::uint64_t at = from; at < std::min<std::uint64_t>(to, bytes.size()); ++at)
            positions.insert(at);
    for (std::uint64_t at : positions) {
        for (std::uint8_t value :
             {std::uint8_t{0}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(bytes[at] ^ 0x80)}) {
            Bytes damaged = bytes;
            damaged[at] = value;
            // A changed byte may make another header valid, so only the
            // bounds hold here, not the subset.
            MemoryByteSource damagedSource(damaged);
            if (auto container = IconContainer::Open(damagedSource))
                AllImages(damagedSource, *container);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Damaged,
                         testing::Values("depths.ico", "larger.ico", "three.exe", "icons32.dll",
                                         "icons16.icl"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A PE32 file of one section at RVA 0x1000 (file offset 0x200) holding the
// resource directory the test writes there.
Bytes MinimalPe() {
    Bytes b(0x400, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, 0x40);
    std::copy_n("PE\0\0", 4, b.begin() + 0x40);
    Put16(b, 0x44, 0x14C);            // i386
    Put16(b, 0x46, 1);                // one section
    Put16(b, 0x54, 224);              // optional header size
    Put16(b, 0x58, 0x10B);            // PE32
    Put32(b, 0x58 + 92, 16);          // data directories
    Put32(b, 0x58 + 96 + 16, 0x1000); // resources
    Put32(b, 0x58 + 96 + 20, 0x200);
    std::size_t section = 0x58 + 224;
    Put32(b, section + 8, 0x200);
    Put32(b, section + 12, 0x1000);
    Put32(b, section + 16, 0x200);
    Put32(b, section + 20, 0x200);
    return b;
}

struct Patch {
    std::size_t at; // from the resource directory's root at file offset 0x200
    int width;      // 2 or 4 bytes
    std::uint32_t value;
};

struct DirectoryCase {
    const char* name;
    std::vector<Patch> patches;
    int count;
};

class HandMadeDirectories : public testing::TestWithParam<DirectoryCase> {};

// Hostile resource directories end, stay inside the file and give icons
// without images rather than wrong ones.
TEST_P(HandMadeDirectories, EndWithoutImages) {
    Bytes b = MinimalPe();
    for (const Patch& patch : GetParam().patches) {
        if (patch.width == 2)
            Put16(b, 0x200 + patch.at, patch.value);
        else
            Put32(b, 0x200 + patch.at, patch.value);
    }
    MemoryByteSource source(b);
    auto container = IconContainer::Open(source);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Kind(), IconContainerKind::kPe);
    EXPECT_EQ(container->Count(), GetParam().count);
    for (int i = 0; i < container->Count(); ++i)
        EXPECT_TRUE(container->Images(i).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandMadeDirectories,
    testing::Values(
        // RT_GROUP_ICON's subdirectory is the root again.
        DirectoryCase{"PointingAtItself", {{14, 2, 1}, {16, 4, 14}, {20, 4, 0x80000000u}}, 1},
        DirectoryCase{"CountsBeyondTheFile", {{12, 2, 0xFFFF}, {14, 2, 0xFFFF}}, 0},
        // Names at +0x18, languages at +0x30, a data entry at +0x48 whose
        // data lies far outside every section.
        DirectoryCase{"DataOutsideEverySection",
                      {{14, 2, 1},
                       {16, 4, 14},
                       {20, 4, 0x80000018u},
                       {0x18 + 14, 2, 1},
                       {0x18 + 16, 4, 1},
                       {0x18 + 20, 4, 0x80000030u},
                       {0x30 + 14, 2, 1},
                       {0x30 + 16, 4, 0x409},
                       {0x30 + 20, 4, 0x48},
                       {0x48, 4, 0x7FFFFFF0u},
                       {0x4C, 4, 0x100}},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandMade, ProgramsWithoutWindowsHeaders) {
    Bytes dos(64, 0);
    dos[0] = 'M';
    dos[1] = 'Z';
    Put32(dos, 0x3C, 0xFFFFFFF0u); // e_lfanew past the end
    MemoryByteSource source(dos);
    auto container = IconContainer::Open(source);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Kind(), IconContainerKind::kDosProgram);
    EXPECT_EQ(container->Count(), 0);
}

TEST(HandMade, IconFileHeadersThatAreNoIcons) {
    // Cursor type, no images, a directory longer than the file.
    for (Bytes header :
         {Bytes{0, 0, 2, 0, 1, 0}, Bytes{0, 0, 1, 0, 0, 0}, Bytes{0, 0, 1, 0, 9, 0, 1, 2}}) {
        MemoryByteSource source(header);
        EXPECT_FALSE(IconContainer::Open(source));
    }
}

} // namespace
