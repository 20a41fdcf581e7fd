#include "res/menus.h"

#include <algorithm>
#include <utility>

namespace res {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

constexpr std::pair<std::string_view, std::span<const MenuEntry>> kMenus[] = {
    {kMainMenuName, kMainMenu},
    {kItemMenuName, kItemMenu},
};

} // namespace

std::span<const MenuEntry> FindMenu(std::string_view name) {
    for (const auto& [menuName, rows] : kMenus) {
        if (SameName(menuName, name)) {
            return rows;
        }
    }
    return {};
}

} // namespace res
