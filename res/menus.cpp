/*
 * Finds a menu by scanning a small name table, returning a view of constant rows that callers
 * needn't free.
 */
#include "res/menus.h"

#include "platform/text/ascii_case.h"

#include <utility>

namespace res {
namespace {

// A new menu needs a row here to be found.
constexpr std::pair<std::string_view, std::span<const MenuEntry>> kMenus[] = {
    {kMainMenuName, kMainMenu},
    {kItemMenuName, kItemMenu},
};

} // namespace

std::span<const MenuEntry> FindMenu(std::string_view name) {
    for (const auto& [menuName, rows] : kMenus) {
        if (platform::EqualIgnoringCase(menuName, name)) {
            return rows;
        }
    }
    return {};
}

} // namespace res
