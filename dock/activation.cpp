#include "dock/activation.h"

#include "dock/geometry.h"

namespace dock {

ClickAction LeftButtonAction(LeftButtonEvent event, std::int16_t doubleClickMode,
                             std::int16_t curItem, std::int16_t items) {
    const LeftButtonEvent acting =
        doubleClickMode == 0 ? LeftButtonEvent::kRelease : LeftButtonEvent::kDoubleClick;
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

} // namespace dock
