#pragma once
// What the dock's buttons decide, as plain functions: which left-button
// event acts in which click mode and on what, whether the dock has room
// for one more item, and where the keyboard focus goes. The dock window carries the decisions out.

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

// The keys that move the keyboard focus among the buttons.
enum class FocusKey { kUp, kDown, kHome, kEnd };

// The last item whose button can take the focus: the last of the ITEMS
// on screen (FITTING as for HasRoomForItem); -1 when only the logo can.
std::int16_t LastFocusableItem(std::int16_t items, std::int16_t fitting);

// FOCUS (-1 the logo, i item i) kept on a button that is there: a focus
// below the last focusable button LAST goes up to it.
std::int16_t KeptFocus(std::int16_t focus, std::int16_t last);

// Where KEY moves the focus from FOCUS: Up and Down one button, stopping
// at the logo and at LAST as a list does (held down, a key leaves the
// focus at the end rather than running round), Home to the logo, End to
// LAST.
std::int16_t MovedFocus(FocusKey key, std::int16_t focus, std::int16_t last);

} // namespace dock
