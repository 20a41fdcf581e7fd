/*
 * Checks the application's menus row by row. A menu looked up by name is flattened into text lines
 * and compared with a full expected list, so a missing, extra, moved or renumbered row fails. The
 * recursive Describe does the flattening; the one that takes a name does the lookup and collects
 * the lines. The last test covers the lookup itself.
 */
#include "res/menus.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using res::CommandId;
using res::MenuEntry;
using res::MenuEntryKind;

// Flattens a menu into one line per row, nested rows indented, so a test
// reads like the menu as the user sees it.
void Describe(std::span<const MenuEntry> rows, std::string indent, std::vector<std::string>& out) {
    for (const MenuEntry& e : rows) {
        switch (e.kind) {
        case MenuEntryKind::kCommand:
            out.push_back(indent + std::to_string(int(e.id)) + " " + std::string(e.text));
            break;
        case MenuEntryKind::kSeparator:
            out.push_back(indent + "-");
            break;
        case MenuEntryKind::kPopup:
            out.push_back(indent + "> " + std::string(e.text));
            // Each level adds two blanks: 210 sits in a popup inside the outer popup, so its line
            // starts with four.
            Describe(e.popup, indent + "  ", out);
            break;
        }
    }
}

// An unknown name gives an empty list, as FindMenu then returns no rows.
std::vector<std::string> Describe(std::string_view name) {
    std::vector<std::string> out;
    Describe(res::FindMenu(name), "", out);
    return out;
}

// The outer popup has no text, hence the bare "> " with its trailing blank.
TEST(Menus, MainMenuHasEveryEntryInOrder) {
    const std::vector<std::string> expected = {
        "> ",
        "  201 &Preferences...",
        "  > &Drag && Drop Mode",
        "    210 Selection &Replaces Current Program",
        "    211 Starts with Se&lections as Parameters",
        "  -",
        "  202 &Run...",
        "  -",
        "  203 E&xit Quaylet",
        "  -",
        "  > &Help",
        "    215 &Contents",
        "    216 &Search for Help on...",
        "    -",
        "    217 &How to Use Help",
        "    -",
        "    218 &About Quaylet...",
    };
    EXPECT_EQ(Describe("MAINMENU"), expected);
}

// 220 has an empty text, and 223 stands before 222: position counts here, not the number.
TEST(Menus, ItemMenuHasEveryEntryInOrder) {
    const std::vector<std::string> expected = {
        "> ",
        "  220 ",
        "  -",
        "  221 &Edit Item...",
        "  -",
        "  223 &Append Item",
        "  222 &Insert Item",
        "  224 &Delete Item",
        "  -",
        "  225 &Help",
    };
    EXPECT_EQ(Describe("ITEMMENU"), expected);
}

TEST(Menus, NamesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(Describe("MainMenu"), Describe("MAINMENU"));
    EXPECT_EQ(Describe("itemmenu"), Describe("ITEMMENU"));
    EXPECT_TRUE(res::FindMenu("MainMenuX").empty());
    EXPECT_TRUE(res::FindMenu("").empty());
}

} // namespace
