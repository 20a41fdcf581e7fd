// The left button's table, the room test for one more item, and where the
// keys move the focus.

#include "dock/activation.h"

#include <gtest/gtest.h>

namespace {

using dock::ClickAction;
using dock::LeftButtonEvent;

TEST(LeftButtonAction, EachModeActsOnItsOwnEventOnly) {
    struct Case {
        std::int16_t mode;
        LeftButtonEvent event;
        std::int16_t curItem;
        ClickAction expected;
    };
    constexpr auto kUp = LeftButtonEvent::kRelease;
    constexpr auto kDbl = LeftButtonEvent::kDoubleClick;
    const Case cases[] = {
        {0, kUp, 0, ClickAction::kLaunch},
        {0, kUp, -1, ClickAction::kRun},
        {0, kDbl, 0, ClickAction::kNothing},
        {0, kDbl, -1, ClickAction::kNothing},
        {1, kUp, 2, ClickAction::kNothing},
        {1, kDbl, 2, ClickAction::kLaunch},
        {1, kDbl, -1, ClickAction::kRun},
        {2, kUp, 0, ClickAction::kNothing},
        {2, kDbl, -1, ClickAction::kNothing},
        {-1, kDbl, 0, ClickAction::kNothing},
        // An index past the list, or below the logo, names nothing.
        {0, kUp, 3, ClickAction::kNothing},
        {1, kDbl, -2, ClickAction::kNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dock::LeftButtonAction(c.event, c.mode, c.curItem, 3), c.expected)
            << "mode " << c.mode << " item " << c.curItem;
}

TEST(HasRoomForItem, UpToTheScreenAndTheListLimit) {
    // 640 x 480, size 50, offset 0: the last fitting index is 7.
    EXPECT_TRUE(dock::HasRoomForItem(7, 7, 50));
    EXPECT_FALSE(dock::HasRoomForItem(8, 7, 50));
    EXPECT_FALSE(dock::HasRoomForItem(9, 7, 50));
    // A tall screen: the list's own limit.
    EXPECT_TRUE(dock::HasRoomForItem(49, 100, 50));
    EXPECT_FALSE(dock::HasRoomForItem(50, 100, 50));
    // Not even one item fits.
    EXPECT_FALSE(dock::HasRoomForItem(0, -1, 50));
}

} // namespace

TEST(KeyboardFocus, MovesOneButtonAtATimeAndStopsAtTheEnds) {
    using dock::FocusKey;
    struct Case {
        FocusKey key;
        std::int16_t focus, last, expected;
    };
    const Case cases[] = {
        {FocusKey::kDown, -1, 2, 0},
        {FocusKey::kDown, 1, 2, 2},
        {FocusKey::kDown, 2, 2, 2},
        {FocusKey::kUp, 2, 2, 1},
        {FocusKey::kUp, 0, 2, -1},
        {FocusKey::kUp, -1, 2, -1},
        {FocusKey::kHome, 2, 2, -1},
        {FocusKey::kEnd, -1, 2, 2},
        {FocusKey::kEnd, 2, 2, 2},
        // Only the logo: every key stays on it.
        {FocusKey::kDown, -1, -1, -1},
        {FocusKey::kEnd, -1, -1, -1},
        // A focus on a button that went counts from the last one left.
        {FocusKey::kUp, 5, 2, 1},
        {FocusKey::kDown, 5, 2, 2},
        {FocusKey::kDown, -3, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dock::MovedFocus(c.key, c.focus, c.last), c.expected)
            << int(c.key) << " from " << c.focus << " with last " << c.last;
}

TEST(KeyboardFocus, OnlyButtonsOnScreenTakeIt) {
    EXPECT_EQ(dock::LastFocusableItem(3, 10), 2);
    EXPECT_EQ(dock::LastFocusableItem(12, 10), 10);
    EXPECT_EQ(dock::LastFocusableItem(3, -1), -1);
    EXPECT_EQ(dock::LastFocusableItem(0, 10), -1);
    EXPECT_EQ(dock::KeptFocus(4, 1), 1);
    EXPECT_EQ(dock::KeptFocus(0, -1), -1);
    EXPECT_EQ(dock::KeptFocus(1, 2), 1);
}
