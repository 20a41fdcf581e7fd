/*
 * Decides what a click does, whether another item fits and where the focus goes, from the
 * arguments alone; MovedFocus needs a last index of -1 or more, which LastFocusableItem ensures.
 */
#include "dock/activation.h"

#include "dock/geometry.h"

#include <algorithm>

namespace dock {

ClickAction LeftButtonAction(LeftButtonEvent event, std::int16_t doubleClickMode,
                             std::int16_t curItem, std::int16_t items) {
    const LeftButtonEvent acting =
        doubleClickMode == 0 ? LeftButtonEvent::kRelease : LeftButtonEvent::kDoubleClick;
    // A mode such as 2 also makes the double click the acting event, so the mode is tested by
    // itself.
    if ((doubleClickMode != 0 && doubleClickMode != 1) || event != acting)
        return ClickAction::kNothing;
    switch (TargetOf(curItem, items)) {
    case ButtonTarget::kLogo:
        return ClickAction::kRun;
    case ButtonTarget::kItem:
        return ClickAction::kLaunch;
    case ButtonTarget::kNothing:
        break;
    }
    return ClickAction::kNothing;
}

bool HasRoomForItem(std::int16_t items, std::int16_t fitting, int maxItems) {
    return items < fitting + 1 && items < maxItems;
}

std::int16_t LastFocusableItem(std::int16_t items, std::int16_t fitting) {
    // A FITTING of -3 still gives -1, because the logo can take the focus.
    return static_cast<std::int16_t>(std::max(-1, std::min<int>(items - 1, fitting)));
}

std::int16_t KeptFocus(std::int16_t focus, std::int16_t last) {
    return std::clamp<std::int16_t>(focus, -1, last);
}

std::int16_t MovedFocus(FocusKey key, std::int16_t focus, std::int16_t last) {
    // The step starts from a button that is there: with focus 9 and last 4, Up gives 3, not 4.
    const std::int16_t kept = KeptFocus(focus, last);
    switch (key) {
    case FocusKey::kUp:
        return KeptFocus(static_cast<std::int16_t>(kept - 1), last);
    case FocusKey::kDown:
        return KeptFocus(static_cast<std::int16_t>(kept + 1), last);
    case FocusKey::kHome:
        return -1;
    case FocusKey::kEnd:
        return last;
    }
    return kept;
}

} // namespace dock
