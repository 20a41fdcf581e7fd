// The container parsers on the real fixtures: recognition, counts, the
// images of each icon, the pick rule, large files and files that are no
// regular files.
#include "fixture_files.h"
#include "platform/icons/icon_container.h"
#include "platform/icons/icon_desktop_entry.h"
#include "temp_dir.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using icon_fixtures::Fixture;
using icon_fixtures::FixtureBytes;

namespace {

// The comparable part of IconImageInfo: file offset and size are left out, so the same list can be
// expected from an .ico file, a PE file and an NE library.
struct Image {
    int width, height, bpp;
    bool png;
    bool operator==(const Image&) const = default;
};

std::vector<Image> Describe(const std::vector<IconImageInfo>& images) {
    std::vector<Image> out;
    for (const IconImageInfo& i : images)
        out.push_back({i.width, i.height, i.bpp, i.format == IconImageFormat::kPng});
    return out;
}

// These lists hold the same images in the same order as those generate_fixtures writes. The pick
// cases name images by position, so index 4 here is the 32 x 32 image of 24 bits.
const std::vector<Image> kDepths = {{16, 16, 32, false}, {32, 32, 1, false},  {32, 32, 4, false},
                                    {32, 32, 8, false},  {32, 32, 24, false}, {48, 48, 32, false}};
// The last image must read as 256 although a directory stores that side as 0.
const std::vector<Image> kLarger = {{16, 16, 8, false},
                                    {48, 48, 4, false},
                                    {48, 48, 8, false},
                                    {64, 64, 32, false},
                                    {256, 256, 32, true}};
const std::vector<Image> kSmaller = {{16, 16, 4, false}, {24, 24, 8, false}, {24, 24, 4, false}};
const std::vector<Image> kPng = {{32, 32, 8, false}, {32, 32, 32, true}};
const std::vector<Image> kMono = {{32, 32, 1, false}};

// There is one inner list per icon. An .ico file counts as a single icon however many images it
// holds, and an empty outer list means a recognised container without icons.
struct ContainerCase {
    const char* file;
    IconContainerKind kind;
    std::vector<std::vector<Image>> icons;
};

class Containers : public testing::TestWithParam<ContainerCase> {};

// Each file's kind, its icon count and every icon's images in order; the
// index after the last gives no images.
TEST_P(Containers, ListTheirIconsAndImages) {
    const ContainerCase& c = GetParam();
    auto file = FileByteSource::Open(Fixture(c.file));
    ASSERT_TRUE(file);
    auto container = IconContainer::Open(*file);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Kind(), c.kind);
    ASSERT_EQ(container->Count(), static_cast<int>(c.icons.size()));
    for (std::size_t i = 0; i < c.icons.size(); ++i)
        EXPECT_EQ(Describe(container->Images(static_cast<int>(i))), c.icons[i]) << "icon " << i;
    EXPECT_TRUE(container->Images(container->Count()).empty());
    EXPECT_TRUE(container->Images(-1).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Containers,
    testing::Values(
        ContainerCase{"depths.ico", IconContainerKind::kIco, {kDepths}},
        ContainerCase{"png.ico", IconContainerKind::kIco, {kPng}},
        ContainerCase{"one.exe", IconContainerKind::kPe, {kPng}},
        ContainerCase{"three.exe", IconContainerKind::kPe, {kDepths, kLarger, kSmaller}},
        ContainerCase{"icons32.dll", IconContainerKind::kPe, {kDepths, kLarger, kSmaller}},
        ContainerCase{"icons16.icl", IconContainerKind::kNe, {kMono, kDepths, kSmaller}},
        ContainerCase{"plain.exe", IconContainerKind::kPe, {}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in parameter names, so depths.ico
        // becomes depths_ico. The cast below matters because isalnum is undefined for negative
        // char values.
        std::string name = info.param.file;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Containers, ImagesAndTextAreNoContainers) {
    for (const char* name : {"wide.png", "image.svg", "image.xpm", "image.bmp"}) {
        auto file = FileByteSource::Open(Fixture(name));
        ASSERT_TRUE(file) << name;
        EXPECT_FALSE(IconContainer::Open(*file)) << name;
    }
}

TEST(Containers, AssembledImageIsAOneImageIcoOfTheSameBytes) {
    auto file = FileByteSource::Open(Fixture("three.exe"));
    ASSERT_TRUE(file);
    auto images = IconContainer::Open(*file)->Images(0);
    const IconImageInfo& dib = images.at(4); // 32 x 32, 24 bits
    auto bytes = ReadIconImageBytes(*file, dib);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 22 + dib.size);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 8)),
              (std::vector<std::uint8_t>{0, 0, 1, 0, 1, 0, 32, 32}));
    // The offset field starts at 6 + 12 = 18, and 22 is the 6-byte header plus one 16-byte entry.
    EXPECT_EQ((*bytes)[18], 22); // the image follows the directory
    std::vector<std::uint8_t> raw(dib.size);
    ASSERT_TRUE(file->Read(dib.offset, raw.data(), raw.size()));
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), bytes->begin() + 22));
}

struct PickCase {
    const char* name;
    std::vector<Image> images;
    int side;
    std::size_t expected;
};

class Picks : public testing::TestWithParam<PickCase> {};

TEST_P(Picks, ChooseTheBestImageFirst) {
    std::vector<IconImageInfo> images;
    // Offset and size are 0 for all images, so the choice must rest on dimensions, depth and
    // format, with the input position deciding ties.
    for (const Image& i : GetParam().images)
        images.push_back({i.width, i.height, i.bpp,
                          i.png ? IconImageFormat::kPng : IconImageFormat::kDib, 0, 0});
    auto order = IconPickOrder(images, GetParam().side);
    ASSERT_EQ(order.size(), images.size());
    EXPECT_EQ(order.front(), GetParam().expected);
}

// For side 32, kDepths has four images of exactly that size, and the 24-bit one at index 4 wins
// even over the 48 x 48 image of 32 bits. kLarger has none, so its two images of 48 compete and 8
// bits beat 4, giving index 2. kSmaller falls back to its two images of 24, again the deeper one,
// index 1. For side 64 the exact image in kLarger wins over the PNG of 256.
INSTANTIATE_TEST_SUITE_P(
    Rule, Picks,
    testing::Values(
        PickCase{"ExactSizeWithMostColours", kDepths, 32, 4},
        PickCase{"NearestLargerWithMostColours", kLarger, 32, 2},
        PickCase{"LargestWhenAllAreSmaller", kSmaller, 32, 1},
        PickCase{"PngCountsItsColours", kPng, 32, 1},
        PickCase{"ExactBeatsSquareNeighbours", {{48, 48, 32, false}, {32, 32, 1, false}}, 32, 1},
        PickCase{"NonSquareIsNotExact", {{32, 16, 32, false}, {48, 48, 8, false}}, 32, 1},
        PickCase{"EqualImagesKeepTheirOrder", {{32, 32, 8, false}, {32, 32, 8, false}}, 32, 0},
        PickCase{"LargeSideForHighDensity", kLarger, 64, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A source that counts what it reads, to show that a large program costs
// only its headers and directories.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(const ByteSource& inner) : m_inner(inner) {}
    std::uint64_t Size() const override { return m_inner.Size(); }
    bool Read(std::uint64_t offset, void* data, std::size_t size) const override {
        // Counts the requested size before the read is forwarded, so a failing read counts too.
        m_bytes += size;
        ++m_reads;
        return m_inner.Read(offset, data, size);
    }
    mutable std::uint64_t m_bytes = 0;
    mutable int m_reads = 0;

private:
    const ByteSource& m_inner;
};

class InTempDir : public testing::Test {
protected:
    // Declared before m_dir, whose initialiser calls m_tmp.Path(). Members are initialised in
    // declaration order, so swapping the two would use m_tmp before it is constructed.
    test_support::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
};

using LargeFiles = InTempDir;

// A 100 MB program: the icons come from the headers and the resource
// directory; the appended overlay is never read.
TEST_F(LargeFiles, HundredMegabyteProgramReadsOnlyItsDirectories) {
    std::string big = m_dir + "/big.exe";
    std::filesystem::copy_file(Fixture("three.exe"), big);
    ASSERT_EQ(::truncate(big.c_str(), 100 << 20), 0); // a sparse overlay
    auto file = FileByteSource::Open(big);
    ASSERT_TRUE(file);
    CountingSource counting(*file);
    auto container = IconContainer::Open(counting);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Count(), 3);
    EXPECT_EQ(Describe(container->Images(1)), kLarger);
    // Both limits cover opening the container and listing one icon's images. The byte limit is
    // tight enough to catch a parser that loads pixels: the 64 x 64 image of 32 bits has 64 * 64 *
    // 4 = 16384 bytes of colour rows, which alone reaches it.
    EXPECT_LT(counting.m_bytes, 16u * 1024);
    EXPECT_LT(counting.m_reads, 100);
}

using SpecialFiles = InTempDir;

// Only regular files are read: a FIFO without a writer, a device and a
// folder are refused at once instead of blocking or reading forever.
TEST_F(SpecialFiles, AreRefusedWithoutBlocking) {
    // Opening a FIFO for reading normally waits for a writer, so a regression here would hang the
    // test rather than fail it. /dev/zero opens readily but never ends.
    std::string fifo = m_dir + "/fifo.ico";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileByteSource::Open(fifo));
    EXPECT_FALSE(FileByteSource::Open("/dev/zero"));
    EXPECT_FALSE(FileByteSource::Open(m_dir));
    EXPECT_FALSE(FileByteSource::Open(m_dir + "/missing.ico"));
}

// The icon and program fields are compared when isEntry is true. The program is what ExecProgram
// extracts from the Exec value, not the value itself.
struct EntryCase {
    const char* name;
    const char* text;
    bool isEntry;
    const char* icon;
    const char* program;
};

class DesktopEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(DesktopEntries, GiveTheirIconAndProgram) {
    const EntryCase& c = GetParam();
    std::string text = c.text;
    // The source is built from a pointer into text, so text stays alive until the keys are read.
    MemoryByteSource source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    auto keys = ReadDesktopEntryKeys(source);
    ASSERT_EQ(keys.has_value(), c.isEntry);
    if (!keys)
        return;
    EXPECT_EQ(keys->icon, c.icon);
    EXPECT_EQ(ExecProgram(keys->exec), c.program);
}

// QuotedProgram has two levels of escaping. The file holds "/opt/my \\"app\\"" --x; undoing the
// value escapes turns each double backslash into one, then undoing the quoting turns \" into a
// plain quote and ends the program before --x, leaving /opt/my "app". Another group or a key ahead
// of [Desktop Entry] makes the text no entry, while groups after it are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntries,
    testing::Values(
        EntryCase{"Plain", "[Desktop Entry]\nType=Application\nIcon=editor\nExec=gedit %U\n", true,
                  "editor", "gedit"},
        EntryCase{"CommentsAndCrLf",
                  "# made by hand\r\n\r\n[Desktop Entry]\r\nIcon = /opt/a b.png\r\nExec=/opt/a\r\n",
                  true, "/opt/a b.png", "/opt/a"},
        EntryCase{"QuotedProgram", "[Desktop Entry]\nExec=\"/opt/my \\\\\"app\\\\\"\" --x\n", true,
                  "", "/opt/my \"app\""},
        EntryCase{"EscapesInValues", "[Desktop Entry]\nIcon=a\\sb\n", true, "a b", ""},
        EntryCase{"LocalizedIconIgnored", "[Desktop Entry]\nIcon[de]=de\nIcon=en\n", true, "en",
                  ""},
        EntryCase{"LaterGroupsIgnored",
                  "[Desktop Entry]\nIcon=a\n[Desktop Action New]\nIcon=b\nExec=b\n", true, "a", ""},
        EntryCase{"OtherFirstGroup", "[Other]\n[Desktop Entry]\nIcon=a\n", false, "", ""},
        EntryCase{"KeysBeforeGroup", "Icon=a\n[Desktop Entry]\n", false, "", ""},
        EntryCase{"NoGroup", "hello\n", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
