/*
 * Checks the arithmetic that places the dock and finds the button under a point. The dock is one
 * column of square buttons, the logo on top and the items below it, so item i occupies row i + 1.
 * Sizes, offsets and counts are 16-bit values, and several cases pin down what happens at the ends
 * of that range. ItemFromPoint and TargetOf work as a pair: the first turns a height into an index
 * without knowing the item count, the second decides whether that index means the logo, an item or
 * nothing.
 */
#include "dock/geometry.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using dock::ButtonTarget;
using dock::DockRect;

struct FitCase {
    const char* name;
    std::int16_t screenHeight, offset, size;
    // Index of the last item that fits rather than a number of items: 0 means that one item fits,
    // -1 that none does.
    std::int16_t fitting;
};

TEST(Geometry, CountFittingButtons) {
    const FitCase cases[] = {
        // 12 buttons of 40 fill 480 rows exactly: 11 items fit.
        {"480 high, size 40", 480, 0, 40, 10},
        {"480 high, size 50", 480, 0, 50, 7},
        {"480 high, size 80", 480, 0, 80, 4},
        // The dock of 12 items is 650 rows high and ends at 750.
        {"768 high, offset 100, size 50", 768, 100, 50, 11},
        // (480 - 600 - 50) / 50 truncates toward zero to -3, not -4.
        {"offset below the screen", 480, 600, 50, -4},
        {"one row short of the first item", 99, 0, 50, -1},
        {"exactly the logo and one item", 100, 0, 50, 0},
        // 480 + 32768 wraps in 16 bits, as the settings do.
        {"most negative offset wraps", 480, -32768, 50, -647},
    };
    for (const FitCase& c : cases) {
        // The arguments come in another order than the fields of FitCase. All three are 16-bit
        // integers, so the compiler would not notice a swap.
        EXPECT_EQ(dock::CountFittingButtons(c.offset, c.size, c.screenHeight), c.fitting) << c.name;
    }
}

struct RectCase {
    const char* name;
    std::int16_t position, offset, size, items, screenWidth;
    std::optional<DockRect> rect;
};

// Position 0 is the right edge and 1 the left. The height counts the logo as well: 3 items of size
// 50 give (3 + 1) * 50 = 200, and on a screen 640 wide the left side is at 640 - 50 = 590.
TEST(Geometry, ComputeDockRect) {
    const RectCase cases[] = {
        {"right edge", 0, 0, 50, 3, 640, DockRect{590, 0, 50, 200}},
        {"left edge with offset", 1, 120, 40, 2, 640, DockRect{0, 120, 40, 120}},
        {"offset beyond the screen is kept", 0, 600, 80, 0, 1024, DockRect{944, 600, 80, 80}},
        {"height not limited to the screen", 1, 0, 80, 50, 640, DockRect{0, 0, 80, 4080}},
        {"position 2 places nothing", 2, 0, 50, 3, 640, std::nullopt},
        {"position -1 places nothing", -1, 0, 50, 3, 640, std::nullopt},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(dock::ComputeDockRect(c.position, c.offset, c.size, c.items, c.screenWidth),
                  c.rect)
            << c.name;
    }
}

struct HitCase {
    const char* name;
    int y;
    std::int16_t size, items;
    std::int16_t index;
    ButtonTarget target;
};

// The index is y / size - 1, so 120 / 40 - 1 = 2. For y = 5,000,000 the result 99,999 is held at
// 32767; cut to 16 bits instead, a large index could come out as that of a real item, as 65,536
// would become 0.
TEST(Geometry, ItemFromPointAndItsTarget) {
    const HitCase cases[] = {
        {"top row is the logo", 0, 50, 3, -1, ButtonTarget::kLogo},
        {"last row of the logo", 49, 50, 3, -1, ButtonTarget::kLogo},
        {"first row of button 1 is item 0", 50, 50, 3, 0, ButtonTarget::kItem},
        {"y = size * 3 is item 2", 120, 40, 3, 2, ButtonTarget::kItem},
        {"last row of the last button", 199, 50, 3, 2, ButtonTarget::kItem},
        // Below the last button (a window the window manager made taller)
        // the index equals the count: nothing is hit.
        {"just below the last button", 200, 50, 3, 3, ButtonTarget::kNothing},
        {"far below, past 16 bits", 5'000'000, 50, 3, 32767, ButtonTarget::kNothing},
        {"one item, size 80", 170, 80, 1, 1, ButtonTarget::kNothing},
    };
    for (const HitCase& c : cases) {
        const std::int16_t index = dock::ItemFromPoint(c.y, c.size);
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(dock::TargetOf(index, c.items), c.target) << c.name;
    }
}

TEST(Geometry, StaleIndexActsOnNothing) {
    // An index left from a longer list after a delete, or below -1.
    EXPECT_EQ(dock::TargetOf(5, 5), ButtonTarget::kNothing);
    EXPECT_EQ(dock::TargetOf(4, 5), ButtonTarget::kItem);
    EXPECT_EQ(dock::TargetOf(0, 0), ButtonTarget::kNothing);
    // Of the negative indexes, -1 alone stands for the logo.
    EXPECT_EQ(dock::TargetOf(-2, 5), ButtonTarget::kNothing);
}

// The setting is compared with 1 and not tested for being nonzero, so 2 and -1 do not keep the
// dock in front.
TEST(Geometry, KeepInFrontOnlyForExactlyOne) {
    EXPECT_EQ(dock::StackingFor(1), dock::Stacking::kTopmost);
    EXPECT_EQ(dock::StackingFor(0), dock::Stacking::kNotTopmost);
    EXPECT_EQ(dock::StackingFor(2), dock::Stacking::kNotTopmost);
    EXPECT_EQ(dock::StackingFor(-1), dock::Stacking::kNotTopmost);
}

} // namespace
