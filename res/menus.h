#pragma once
// The dock's two popup menus, MAINMENU and ITEMMENU, as data: command ids,
// texts with their "&" mnemonics ("&&" shows one "&"), separators and
// submenus. The class library builds real menus from these tables.

#include <cstdint>
#include <span>
#include <string_view>

namespace res {

// Command ids keep their resource numbers: main menu 201-218, item menu
// 220-225.
enum class CommandId : std::uint16_t {
    kNone = 0,
    kPreferences = 201,
    kRun = 202,
    kExit = 203,
    kDropModeReplace = 210,
    kDropModeParams = 211,
    kHelpContents = 215,
    kHelpSearch = 216,
    kHelpHowTo = 217,
    kAbout = 218,
    kStartItem = 220,
    kEditItem = 221,
    kInsertItem = 222,
    kAppendItem = 223,
    kDeleteItem = 224,
    kItemHelp = 225,
};

enum class MenuEntryKind : std::uint8_t { kCommand, kSeparator, kPopup };

// One row of a menu: a command (id and text), a separator, or a popup
// (text and its own rows). No entry starts checked, greyed or disabled.
struct MenuEntry {
    MenuEntryKind kind;
    CommandId id;
    std::string_view text;
    std::span<const MenuEntry> popup;
};

constexpr MenuEntry Command(CommandId id, std::string_view text) {
    return {MenuEntryKind::kCommand, id, text, {}};
}
constexpr MenuEntry Separator() {
    return {MenuEntryKind::kSeparator, CommandId::kNone, {}, {}};
}
constexpr MenuEntry Popup(std::string_view text, std::span<const MenuEntry> rows) {
    return {MenuEntryKind::kPopup, CommandId::kNone, text, rows};
}

inline constexpr MenuEntry kDropModeMenu[] = {
    Command(CommandId::kDropModeReplace, "Selection &Replaces Current Program"),
    Command(CommandId::kDropModeParams, "Starts with Se&lections as Parameters"),
};

inline constexpr MenuEntry kHelpMenu[] = {
    Command(CommandId::kHelpContents, "&Contents"),
    Command(CommandId::kHelpSearch, "&Search for Help on..."),
    Separator(),
    Command(CommandId::kHelpHowTo, "&How to Use Help"),
    Separator(),
    Command(CommandId::kAbout, "&About Quaylet..."),
};

// The popup a right click on the logo button shows. Command 203's text
// becomes "E&xit Windows" when the dock is the session's shell.
inline constexpr MenuEntry kMainMenuPopup[] = {
    Command(CommandId::kPreferences, "&Preferences..."),
    Popup("&Drag && Drop Mode", kDropModeMenu),
    Separator(),
    Command(CommandId::kRun, "&Run..."),
    Separator(),
    Command(CommandId::kExit, "E&xit Quaylet"),
    Separator(),
    Popup("&Help", kHelpMenu),
};

// The popup a right click on an item button shows. Command 220 is empty
// here; the dock sets it to the item's program before every showing.
inline constexpr MenuEntry kItemMenuPopup[] = {
    Command(CommandId::kStartItem, ""),
    Separator(),
    Command(CommandId::kEditItem, "&Edit Item..."),
    Separator(),
    Command(CommandId::kAppendItem, "&Append Item"),
    Command(CommandId::kInsertItem, "&Insert Item"),
    Command(CommandId::kDeleteItem, "&Delete Item"),
    Separator(),
    Command(CommandId::kItemHelp, "&Help"),
};

// Each menu's only top-level entry is its popup (GetSubMenu position 0).
inline constexpr MenuEntry kMainMenu[] = {Popup("", kMainMenuPopup)};
inline constexpr MenuEntry kItemMenu[] = {Popup("", kItemMenuPopup)};

inline constexpr std::string_view kMainMenuName = "MAINMENU";
inline constexpr std::string_view kItemMenuName = "ITEMMENU";

// The top-level rows of the menu resource NAME, looked up as resource names
// are, without regard to case ("MainMenu" finds MAINMENU); empty for an
// unknown name, which leaves the caller's menu empty.
std::span<const MenuEntry> FindMenu(std::string_view name);

} // namespace res
