// The left button's table and the room test for one more item.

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
        {0, kUp, 0, ClickAction::kLaunch},     {0, kUp, -1, ClickAction::kRun},
        {0, kDbl, 0, ClickAction::kNothing},   {0, kDbl, -1, ClickAction::kNothing},
        {1, kUp, 2, ClickAction::kNothing},    {1, kDbl, 2, ClickAction::kLaunch},
        {1, kDbl, -1, ClickAction::kRun},      {2, kUp, 0, ClickAction::kNothing},
        {2, kDbl, -1, ClickAction::kNothing},  {-1, kDbl, 0, ClickAction::kNothing},
        // An index past the list, or below the logo, names nothing.
        {0, kUp, 3, ClickAction::kNothing},    {1, kDbl, -2, ClickAction::kNothing},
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
