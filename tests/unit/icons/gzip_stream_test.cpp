// Inflating compressed images within a bound: what passes is the data
// itself, and a stream that is damaged, cut short or inflates past the
// bound gives nothing, however small it is.
#include "fixture_files.h"
#include "gzip_fixtures.h"
#include "platform/icons/gzip_stream.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace platform;
using icon_fixtures::FixtureBytes;
using icon_fixtures::Gzip;

namespace {

// Caps the inflated size, not the compressed one: 1000 blanks pass and 1001 are refused. The
// image.svg fixture must fit within it too.
constexpr std::size_t kBound = 1000;

// Flips four bits of one byte, so the byte always differs from before. The index must lie inside
// the string, as nothing checks it; the copy leaves the caller's stream whole for other cases.
std::string Damaged(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    return bytes;
}

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

struct InflateCase {
    const char* name;
    std::string stream;
    // An empty string is a success with no data, so it must stay distinct from nothing.
    std::optional<std::string> data; // nothing: refused
};

TEST(GzipStream, InflatesWithinTheBound) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    const std::string member = Gzip(svg);
    // The cuts and damage below count on gzip's layout: a 10-byte header, deflate data, then a
    // 4-byte checksum and a 4-byte length. Thus size - 6 hits the checksum, and offset 12 the
    // deflate data.
    const InflateCase cases[] = {
        {"one member", member, svg},
        {"an empty member", Gzip(""), ""},
        {"members one after another", Gzip("<svg") + Gzip("/>"), "<svg/>"},
        {"exactly the bound", Gzip(Blanks(kBound)), Blanks(kBound)},
        {"one byte past the bound", Gzip(Blanks(kBound + 1)), std::nullopt},
        {"a thousandfold past it", Gzip(Blanks(1000 * kBound)), std::nullopt},
        {"members past the bound together", Gzip(Blanks(600)) + Gzip(Blanks(600)), std::nullopt},
        {"without its length", member.substr(0, member.size() - 4), std::nullopt},
        {"a damaged checksum", Damaged(member, member.size() - 6), std::nullopt},
        {"followed by other bytes", member + "trailing", std::nullopt},
        {"followed by zeros", member + std::string(8, '\0'), std::nullopt},
        {"a damaged block", Damaged(member, 12), std::nullopt},
        {"no gzip at all", svg, std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const InflateCase& c : cases)
        EXPECT_EQ(InflateGzipStream(c.stream, kBound), c.data) << c.name;
}

// Every cut of a real compressed icon lacks at least its trailer.
TEST(GzipStream, RefusesTheRealFixtureCutAtEveryLength) {
    const std::vector<std::uint8_t> bytes = FixtureBytes("image.svgz");
    const std::string stream(bytes.begin(), bytes.end());
    const std::vector<std::uint8_t> svg = FixtureBytes("image.svg");
    // Stops here unless the whole stream inflates, since otherwise the refusals below would prove
    // nothing. A fixture that cannot be read fails here as well.
    ASSERT_EQ(InflateGzipStream(stream, kBound), std::string(svg.begin(), svg.end()));
    for (std::size_t length = 0; length < stream.size(); ++length)
        EXPECT_EQ(InflateGzipStream(stream.substr(0, length), kBound), std::nullopt) << length;
}

TEST(GzipStream, KnowsAStreamByItsHeader) {
    EXPECT_TRUE(IsGzipStream(Gzip("x")));
    // Three bytes are enough: the two magic bytes and method 8, deflate. A match does not promise
    // that the rest inflates.
    EXPECT_TRUE(IsGzipStream("\x1f\x8b\x08"));
    for (std::string_view other : {"\x1f\x8b", "\x1f\x8b\x07", "<svg", ""})
        EXPECT_FALSE(IsGzipStream(other)) << other;
}

} // namespace
