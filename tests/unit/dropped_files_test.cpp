// What dropped files make of an item's start and of the item: the parameter
// text with its limit and its quoting, the fields a replacing drop writes
// and the lines it writes to quaylet.ini.
#include "config/dock_item_list.h"
#include "launch/dropped_files.h"
#include "platform/shell/command_line.h"
#include "recording_icons.h"
#include "recording_profile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test_support::RecordingProfile;

using test_support::RecordingIcons;

// Every row checks the whole text, so the separating blank, the quoting and the limit are tested
// together. The limit is 2047 characters and counts the blank before a name: one blank and 2046
// letters fit, one letter more does not.
TEST(DropParameters, AppendsEachNameAfterABlankWithinTheLimit) {
    // Either name fits alone but not both: "-x", a blank and 1100 letters make 1103 characters,
    // and a second blank and name would make 2204. The short "/s" behind them would still fit,
    // which shows that the list ends at the first name too long instead of skipping it.
    const std::string a(1100, 'a'), b(1100, 'b');
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> names;
        std::string expected;
    };
    const Case cases[] = {
        {"two names after stored parameters",
         "-x",
         {"/d/one.txt", "/d/two.txt"},
         "-x /d/one.txt /d/two.txt"},
        {"no parameters: the text begins with a blank", "", {"/d/one.txt"}, " /d/one.txt"},
        {"letter case and order kept", "", {"/D/B.TXT", "/d/a.txt"}, " /D/B.TXT /d/a.txt"},
        {"a blank, a tab or a quote puts the name in quotes",
         "-v",
         {"/d/my file", "/d/tab\there", "/d/say \"hi\"", "/d/plain"},
         "-v \"/d/my file\" \"/d/tab\there\" \"/d/say \"\"hi\"\"\" /d/plain"},
        {"other characters go as they are",
         "",
         {"/d/$HOME;*'x'\\n\r\n,~"},
         " /d/$HOME;*'x'\\n\r\n,~"},
        {"2047 characters exactly fit", "", {std::string(2046, 'n')}, " " + std::string(2046, 'n')},
        {"2048 do not: nothing is cut", "", {std::string(2047, 'n')}, ""},
        {"the first name that does not fit ends the list, even before a short one",
         "-x",
         {a, b, "/s"},
         "-x " + a},
        {"the quotes count", std::string(2047 - 6, 's'), {"/a b"}, std::string(2047 - 6, 's')},
        {"with the quotes at the limit",
         std::string(2047 - 7, 's'),
         {"/a b"},
         std::string(2047 - 7, 's') + " \"/a b\""},
        {"stored parameters beyond the limit stay whole, without names",
         std::string(3000, 's'),
         {"/d/x"},
         std::string(3000, 's')},
    };
    for (const Case& c : cases) {
        const std::string text = launch::DropParameters(c.stored, c.names);
        EXPECT_EQ(text, c.expected) << c.name;
        // Stored parameters may already be longer than the limit, as in the row with 3000
        // characters. Such a text comes back unchanged, so the limit binds the names added and not
        // what was stored.
        EXPECT_TRUE(text.size() <= launch::kMaxDropParams || text == c.stored) << c.name;
    }
}

// The quoting must be what SplitCommandLine undoes, or a started program would get other names
// than were dropped. The name /d/x"y z has both a quote and a blank: it is written as "/d/x""y z"
// and has to come back as one word with one quote.
TEST(DropParameters, EveryNameSplitsBackWhole) {
    const std::vector<std::string> names = {"/d/a b", "/d/\"q\"", "/d/\t", "/d/plain", "/d/x\"y z"};
    const std::vector<std::string> words =
        platform::SplitCommandLine(launch::DropParameters("-x", names));
    std::vector<std::string> expected = {"-x"};
    expected.insert(expected.end(), names.begin(), names.end());
    EXPECT_EQ(words, expected);
}

// Gives the fields that a replacement resets values other than those it writes, so that a field
// left alone shows up in the checks. The icon handle reports its release to the given icons, which
// therefore have to outlive the item; the tests declare them first.
CDockItem ItemWithEverything(platform::Icons& icons) {
    CDockItem item;
    item.m_strIconFile = "/icons/old.ico";
    item.m_nIconIndex = 3;
    item.m_hIcon = platform::IconHandle(icons, 42);
    item.m_strProgram = "/bin/old";
    item.m_strParams = "-x";
    item.m_strWorkDir = "/tmp";
    item.m_bPromptParams = 1;
    item.m_nShowCmd = 7;
    item.m_strSound = "/s/ding.wav";
    return item;
}

// The dropped name serves as program and as icon file, with index 0, while parameters, folder,
// prompt and show command lose their old values. The icon source has two ways to say that there is
// no icon, and the item stores kNoIcon for both, so kNotAnIconFile never ends up in its handle.
TEST(ReplaceItemProgram, TheNameBecomesTheProgramAndItsIconTheSoundStays) {
    struct Case {
        const char* name;
        platform::HICON answer;
        platform::HICON stored;
    };
    const Case cases[] = {
        {"a program with icons", 9, 9},
        {"a file without icons", platform::kNoIcon, platform::kNoIcon},
        {"no icon source at all", platform::kNotAnIconFile, platform::kNoIcon},
    };
    for (const Case& c : cases) {
        RecordingIcons icons;
        icons.answer = c.answer;
        CDockItem item = ItemWithEverything(icons);
        ASSERT_TRUE(launch::ReplaceItemProgram(item, "/d/new file.txt", icons)) << c.name;
        EXPECT_EQ(item.m_strProgram, "/d/new file.txt") << c.name;
        EXPECT_EQ(item.m_strParams, "") << c.name;
        EXPECT_EQ(item.m_strWorkDir, "") << c.name;
        EXPECT_EQ(item.m_bPromptParams, 0) << c.name;
        EXPECT_EQ(item.m_nShowCmd, 1) << c.name;
        EXPECT_EQ(item.m_strIconFile, "/d/new file.txt") << c.name;
        EXPECT_EQ(item.m_nIconIndex, 0) << c.name;
        EXPECT_EQ(item.m_hIcon.Get(), c.stored) << c.name;
        EXPECT_EQ(item.m_strSound, "/s/ding.wav") << c.name;
        // One entry means one extraction, noted as file, "#" and index.
        EXPECT_EQ(icons.extracted, std::vector<std::string>{"/d/new file.txt#0"}) << c.name;
        // The replaced icon is released at once.
        EXPECT_EQ(icons.destroyed, std::vector<platform::HICON>{42}) << c.name;
    }
}

// An item is kept as one line of the profile, which a line break inside a name would split. LF and
// CR are refused alone, and also as a pair at the end of the name.
TEST(ReplaceItemProgram, ANameWithALineBreakChangesNothing) {
    for (const char* name : {"/d/a\nb", "/d/a\rb", "/d/ab\r\n"}) {
        RecordingIcons icons;
        CDockItem item = ItemWithEverything(icons);
        EXPECT_FALSE(launch::ReplaceItemProgram(item, name, icons));
        EXPECT_EQ(item.m_strProgram, "/bin/old");
        EXPECT_EQ(item.m_strParams, "-x");
        EXPECT_EQ(item.m_nIconIndex, 3);
        EXPECT_EQ(item.m_hIcon.Get(), 42u);
        // The name is checked before its icon is looked for, so a refusal leaves no new handle to
        // release.
        EXPECT_TRUE(icons.extracted.empty());
    }
}

// The recorded writes are compared in full, so their order counts and an unneeded write of the
// count fails the test as well.
TEST(SaveReplacedItem, WritesTheLineAndTheCountOnlyWhenTheFileHoldsFewerItems) {
    struct Case {
        const char* name;
        std::string file;
        int items; // in memory
        int index;
        std::vector<std::string> writes;
    };
    // Indexes start at 0 but the keys in the file at 1, so index 1 is written as "Item #2".
    const std::string line = "Item #2=/p,0,/p,,,,0,1~";
    const Case cases[] = {
        {"the file holds the item: its line only",
         "[Main Dock]\nNumber Of Items=3\n",
         3,
         1,
         {line}},
        {"the one unsaved item of a fresh dock: line, then the count",
         "",
         1,
         0,
         {"Item #1=/p,0,/p,,,,0,1~", "Number Of Items=1"}},
        {"a file that lost items: the count of the dock",
         "[Main Dock]\nNumber Of Items=1\n",
         3,
         1,
         {line, "Number Of Items=3"}},
    };
    for (const Case& c : cases) {
        RecordingProfile profile;
        profile.SetFileBytes(c.file);
        CDockItemList list(profile);
        // The list is filled by hand rather than by LoadItems, so that its count can differ from
        // the one in the file, as with 3 items in memory and 1 in the file. Each slot below the
        // count gets an item before one of them is used.
        list.m_nItems = static_cast<std::int16_t>(c.items);
        for (int i = 0; i < c.items; ++i)
            list.m_items[i] = std::make_unique<CDockItem>();
        CDockItem& item = *list.m_items[c.index];
        item.m_strProgram = item.m_strIconFile = "/p";
        item.m_nIconIndex = 0;
        launch::SaveReplacedItem(list, c.index, profile);
        EXPECT_EQ(profile.writes, c.writes) << c.name;

        // What the next start reads back.
        CDockItemList reread(profile);
        reread.LoadItems();
        // If the file still said 1 item, the one at index 1 would lie beyond the reread list. The
        // check has to stop the test here, because the next line uses that slot.
        ASSERT_GT(reread.m_nItems, c.index) << c.name;
        EXPECT_EQ(reread.m_items[c.index]->m_strProgram, "/p") << c.name;
    }
}

} // namespace
