// The length of the program's text as its widgets hold it, counted without
// Qt: for every kind of byte string the count the command line makes is the
// length of the string the box is given.

#include "platform/text/text.h"
#include "platform/text/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextLength, CountsAsTheWidgetsHoldTheText) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t length;
    };
    const Case cases[] = {
        {"nothing", "", 0},
        {"ASCII", "run -x", 6},
        {"two-byte UTF-8", "caf\xc3\xa9", 4},
        {"three-byte UTF-8", "\xe2\x82\xac 5", 3},
        {"past U+FFFF, a surrogate pair", "\xf0\x9f\x98\x80!", 3},
        {"Latin-1 bytes, one each", "caf\xe9 \xff", 6},
        {"a sequence cut short", "\xe2\x82", 2},
        {"a sequence cut by ASCII", "\xe2x\xac", 3},
        {"an overlong form", "\xc0\xaf", 2},
        {"an encoded surrogate", "\xed\xa0\x80", 3},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 4},
        {"a lone continuation byte", "\x80", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::TextLength(c.bytes), c.length) << c.what;
        EXPECT_EQ(static_cast<std::size_t>(platform::ToQString(c.bytes).size()), c.length)
            << c.what;
    }
}

} // namespace
