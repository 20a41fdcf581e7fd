#pragma once
// What the dock's buttons decide, as plain functions: which left-button
// event acts in which click mode and on what, and whether the dock has room
// for one more item. The dock window carries the decisions out.

#include <cstdint>

namespace dock {

enum class LeftButtonEvent { kRelease, kDoubleClick };

enum class ClickAction { kNothing, kRun, kLaunch };

// The release acts in single-click mode (0), the double click in
// double-click mode (1); any other mode does nothing. The act is the Run
// dialog on the logo button (index -1), the item's start on an item of the
// ITEMS in the list, and nothing for an index beyond them.
ClickAction LeftButtonAction(LeftButtonEvent event, std::int16_t doubleClickMode,
                             std::int16_t curItem, std::int16_t items);

// Room for one more item: fewer items than FITTING + 1 (the last index
// whose button fits, from CountFittingButtons) and fewer than MAXITEMS.
bool HasRoomForItem(std::int16_t items, std::int16_t fitting, int maxItems);

} // namespace dock
