#pragma once
// Where the dock stands and which button lies under a point: plain
// arithmetic on the preferences, the item count and the screen size, in the
// 16-bit signed integers the settings are kept in. Reading the screen and
// moving the window belong to the dock window.

#include <cstdint>
#include <optional>

namespace dock {

// The dock's screen rectangle.
struct DockRect {
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;

    friend bool operator==(const DockRect&, const DockRect&) = default;
};

// "Dock Position" values.
inline constexpr std::int16_t kDockRight = 0;
inline constexpr std::int16_t kDockLeft = 1;

// The dock at the right (0) or left (1) screen edge, OFFSET pixels from the
// top, one button wide and ITEMS + 1 buttons high; nothing for any other
// position, which leaves the window where it is. Neither the height nor the
// offset is limited to the screen.
std::optional<DockRect> ComputeDockRect(std::int16_t position, std::int16_t offset,
                                        std::int16_t size, std::int16_t items,
                                        std::int16_t screenWidth);

// The index of the last item whose button fits wholly on a screen
// SCREENHEIGHT pixels high below the logo button; callers compare the item
// count against the result + 1. Negative when not even one item fits.
// SIZE is a button size (40, 50 or 80).
std::int16_t CountFittingButtons(std::int16_t offset, std::int16_t size, std::int16_t screenHeight);

// The item index of the button under client row Y: -1 for the logo button,
// item i on button i + 1. Only y counts. The result may lie at or beyond the
// item count (a point below the last button); see TargetOf.
std::int16_t ItemFromPoint(int y, std::int16_t size);

// What an item index acts on: the logo button, an item of the list, or
// nothing at all (an index at or beyond the count, or below -1), so a stale
// index never reaches past the list.
enum class ButtonTarget { kLogo, kItem, kNothing };
ButtonTarget TargetOf(std::int16_t index, std::int16_t items);

// Keep-in-front: the top-most band only for a setting of exactly 1, so
// switching it off takes the dock out of that band at once.
enum class Stacking { kTopmost, kNotTopmost };
Stacking StackingFor(std::int16_t keepInFront);

} // namespace dock
