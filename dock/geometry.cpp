#include "dock/geometry.h"

#include <algorithm>
#include <limits>

namespace dock {
namespace {

// The settings are 16-bit; results wrap as they do in 16-bit arithmetic
// (C++ integer division already truncates toward zero).
std::int16_t Wrap16(int value) {
    return static_cast<std::int16_t>(value);
}

} // namespace

std::optional<DockRect> ComputeDockRect(std::int16_t position, std::int16_t offset,
                                        std::int16_t size, std::int16_t items,
                                        std::int16_t screenWidth) {
    if (position != kDockRight && position != kDockLeft) {
        return std::nullopt;
    }
    const std::int16_t left = position == kDockRight ? Wrap16(screenWidth - size) : 0;
    return DockRect{left, offset, size, Wrap16((items + 1) * size)};
}

std::int16_t CountFittingButtons(std::int16_t offset, std::int16_t size,
                                 std::int16_t screenHeight) {
    const std::int16_t below = Wrap16(Wrap16(screenHeight - offset) - size);
    return Wrap16(below / size - 1);
}

std::int16_t ItemFromPoint(int y, std::int16_t size) {
    // A client row is an int of the window system; a row past the 16-bit
    // range is still below every button, never above the logo.
    const int index = y / size - 1;
    return static_cast<std::int16_t>(std::clamp<int>(
        index, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

ButtonTarget TargetOf(std::int16_t index, std::int16_t items) {
    if (index == -1) {
        return ButtonTarget::kLogo;
    }
    return index >= 0 && index < items ? ButtonTarget::kItem : ButtonTarget::kNothing;
}

Stacking StackingFor(std::int16_t keepInFront) {
    return keepInFront == 1 ? Stacking::kTopmost : Stacking::kNotTopmost;
}

} // namespace dock
