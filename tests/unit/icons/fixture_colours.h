#pragma once
// Every image of the generated icon fixtures is one solid colour that tells
// its size, depth and kind, with a transparent 4 x 4 corner at the top left,
// so a test reads from the decoded pixels which image was picked.

#include <algorithm>
#include <cstdint>

namespace icon_fixtures {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline Rgb ColourFor(int side, int bpp, bool png) {
    return Rgb{static_cast<std::uint8_t>(std::min(255, side * 3)),
               static_cast<std::uint8_t>(bpp * 7), static_cast<std::uint8_t>(png ? 200 : 100)};
}

inline constexpr int kTransparentCorner = 4;

} // namespace icon_fixtures
