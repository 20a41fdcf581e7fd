// The PNG chunk walker on real PNG files and on streams that claim more
// than they hold: every case is refused before a decoder sees it, and only
// those.
#include "fixture_files.h"
#include "platform/icons/png_chunks.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;
using icon_fixtures::FixtureBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the most significant byte first, as PNG stores its numbers: 0x80000000 becomes 80 00 00
// 00. The shift has to be signed, since the loop ends when it drops below 0.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk whose length field says LENGTH and that holds DATA (the CRC is not
// the walker's business).
void PutChunk(Bytes& out, const char* type, const Bytes& data, std::uint32_t length) {
    PutBigEndian(out, length);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, 0);
}
// Takes the length from the data itself, so the chunk is framed honestly; without data it gives an
// empty chunk such as IEND.
void PutChunk(Bytes& out, const char* type, const Bytes& data = {}) {
    PutChunk(out, type, data, static_cast<std::uint32_t>(data.size()));
}

// Gives the 13 bytes of a PNG header: two sides of 4 bytes each, depth, colour type and three zero
// bytes. No value is checked here, so tests can build impossible headers too.
Bytes Ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8,
           std::uint8_t colour = 6) {
    Bytes data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    data.insert(data.end(), {depth, colour, 0, 0, 0});
    return data;
}

Bytes Signature() {
    return Bytes(kPngSignature.begin(), kPngSignature.end());
}

// A complete stream: header, one IDAT chunk and IEND.
Bytes Png(const Bytes& ihdr) {
    Bytes out = Signature();
    PutChunk(out, "IHDR", ihdr);
    // Ten zero bytes are no valid compressed data, yet these streams are expected to pass: the
    // walker judges the framing and the header, not the pixels.
    PutChunk(out, "IDAT", Bytes(10, 0));
    PutChunk(out, "IEND");
    return out;
}

} // namespace

TEST(PngChunks, RealFilesAndStreamsPass) {
    Bytes wide = FixtureBytes("wide.png");
    ASSERT_FALSE(wide.empty());
    auto header = WalkPngChunks(wide);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 64);
    EXPECT_EQ(header->height, 32);

    struct Case {
        Bytes ihdr;
        int channels;
    };
    // 4096 x 4096 and 16777216 x 1 are both 2^24 pixels, so the limit is on the product and not on
    // a side. A palette image (colour type 3) counts one channel, its index.
    const Case cases[] = {
        {Ihdr(1, 1), 4},        {Ihdr(4096, 4096), 4}, // the largest image taken
        {Ihdr(16777216, 1), 4},                        // one row of as many pixels
        {Ihdr(2, 2, 1, 0), 1},  {Ihdr(2, 2, 16, 2), 3},
        {Ihdr(2, 2, 4, 3), 1},  {Ihdr(2, 2, 8, 4), 2},
    };
    for (const Case& c : cases) {
        auto walked = WalkPngChunks(Png(c.ihdr));
        ASSERT_TRUE(walked);
        EXPECT_EQ(walked->channels, c.channels);
    }
    // Bytes after IEND are no chunks.
    Bytes trailing = Png(Ihdr(1, 1));
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(WalkPngChunks(trailing));
}

TEST(PngChunks, StreamsClaimingMoreThanTheyHoldAreRefused) {
    struct Case {
        const char* what;
        Bytes stream;
    };
    std::vector<Case> cases;
    auto withChunk = [](const char* type, const Bytes& data, std::uint32_t length) {
        Bytes out = Signature();
        PutChunk(out, "IHDR", Ihdr(1, 1));
        PutChunk(out, type, data, length);
        PutChunk(out, "IEND");
        return out;
    };
    cases.push_back({"a text chunk claiming 2 GB", withChunk("tEXt", Bytes(9, 'x'), 0x7FFFFFFF)});
    // This is 2^31, one more than the largest length PNG allows.
    cases.push_back({"a length beyond 2^31", withChunk("tEXt", {}, 0x80000000)});
    // After the length and type come 10 data bytes, a CRC of 4 and an IEND of 12, 26 in all. A
    // length of 23 plus its own CRC needs 27.
    cases.push_back({"a chunk one byte past the end", withChunk("IDAT", Bytes(10, 0), 10 + 13)});
    Bytes noIend = Png(Ihdr(1, 1));
    // An IEND chunk is 12 bytes: length, type and CRC, with no data.
    noIend.resize(noIend.size() - 12);
    cases.push_back({"no IEND", noIend});
    Bytes cutCrc = Png(Ihdr(1, 1));
    cutCrc.pop_back();
    cases.push_back({"IEND without its CRC", cutCrc});
    Bytes textFirst = Signature();
    PutChunk(textFirst, "tEXt", Bytes(4, 'x'));
    PutChunk(textFirst, "IHDR", Ihdr(1, 1));
    PutChunk(textFirst, "IEND");
    cases.push_back({"IHDR not first", textFirst});
    Bytes longIhdr = Ihdr(1, 1);
    // The chunk length follows the data and says 14, so only the header's size is wrong.
    longIhdr.push_back(0);
    cases.push_back({"IHDR of 14 bytes", Png(longIhdr)});
    cases.push_back({"a type of no letters", withChunk("t3Xt", {}, 0)});
    Bytes noSignature = Png(Ihdr(1, 1));
    noSignature[1] = 'p';
    cases.push_back({"no signature", noSignature});
    cases.push_back({"no pixels wide", Png(Ihdr(0, 1))});
    cases.push_back({"no pixels high", Png(Ihdr(1, 0))});
    cases.push_back({"100000 x 100000", Png(Ihdr(100000, 100000))});
    // 16781312 pixels, 4096 more than the largest image taken.
    cases.push_back({"4097 x 4096", Png(Ihdr(4097, 4096))});
    // As a signed 32-bit number this width would read as -1.
    cases.push_back({"a side of 2^32 - 1", Png(Ihdr(0xFFFFFFFF, 1))});
    cases.push_back({"RGB of 4 bits", Png(Ihdr(1, 1, 4, 2))});
    cases.push_back({"palette of 16 bits", Png(Ihdr(1, 1, 16, 3))});
    cases.push_back({"colour type 5", Png(Ihdr(1, 1, 8, 5))});
    for (const Case& c : cases)
        EXPECT_FALSE(WalkPngChunks(c.stream)) << c.what;
    // Every cut of a real file lacks its IEND.
    Bytes wide = FixtureBytes("wide.png");
    // Runs from the empty stream to the file without its last byte; the whole file is left out
    // because it must pass.
    for (std::size_t size = 0; size < wide.size(); ++size)
        EXPECT_FALSE(WalkPngChunks(std::span(wide).first(size))) << "cut at " << size;
}
