#pragma once
// The names of the button bitmaps and the logo icon, as the dock loads them
// from its own resources (compiled in as :/bitmaps/<name>.bmp and
// :/icons/<name>.ico).

#include <cstdint>
#include <string_view>

namespace res {

// The raised and pressed looks of one button size, each exactly one button.
struct ButtonBitmaps {
    std::int16_t size;
    std::string_view raised;
    std::string_view pressed;
};

inline constexpr ButtonBitmaps kButtonBitmaps[] = {
    {40, "NORMAL_BUTTON_40", "DEPRESSED_BUTTON_40"},
    {50, "NORMAL_BUTTON_50", "DEPRESSED_BUTTON_50"},
    {80, "NORMAL_BUTTON_80", "DEPRESSED_BUTTON_80"},
};

// The bitmaps of button size SIZE; null for a size the dock never uses
// (the preferences keep it at 40, 50 or 80).
constexpr const ButtonBitmaps* ButtonBitmapsFor(std::int16_t size) {
    for (const ButtonBitmaps& b : kButtonBitmaps) {
        if (b.size == size) {
            return &b;
        }
    }
    return nullptr;
}

// The icon on the logo button: 32 x 32, 16 colours, transparent ground.
inline constexpr std::string_view kLogoIcon = "WINDOWS_LOGO";

} // namespace res
