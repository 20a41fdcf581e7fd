/*
 * Checks CenteredOrigin against a table of screens and window sizes, each row with the corner it
 * expects and a name printed on failure.
 */
#include "platform/screen/screen_center.h"

#include <gtest/gtest.h>

namespace {

using platform::CenteredOrigin;
using platform::ScreenArea;

struct Case {
    const char* name;
    ScreenArea screen;
    int width, height;
    int x, y;
};

// Half the difference is truncated before the screen's origin is added: in the last row 1280 - 645
// = 635 halves to 317, and -1280 + 317 = -963, where truncating the sum -962.5 would give -962.
const Case kCases[] = {
    {"500 wide on 640 starts at 70", {0, 0, 640, 480}, 500, 300, 70, 90},
    {"one pixel too high truncates to 0", {0, 0, 640, 480}, 300, 481, 170, 0},
    {"5 pixels too wide starts at -2", {0, 0, 640, 480}, 645, 480, -2, 0},
    {"odd difference truncates down", {0, 0, 1024, 768}, 301, 201, 361, 283},
    {"far too big stays centred", {0, 0, 640, 480}, 1001, 2001, -180, -760},
    {"exactly the screen", {0, 0, 800, 600}, 800, 600, 0, 0},
    {"screen right of another", {1920, 0, 1280, 1024}, 400, 300, 2360, 362},
    {"screen above and left of the origin", {-1280, -1024, 1280, 1024}, 645, 1029, -963, -1026},
};

TEST(ScreenCenter, CentresOnThePrimaryScreenTruncatingTowardZero) {
    for (const Case& c : kCases) {
        const auto origin = CenteredOrigin(c.screen, c.width, c.height);
        EXPECT_EQ(origin.x, c.x) << c.name;
        EXPECT_EQ(origin.y, c.y) << c.name;
    }
}

} // namespace
