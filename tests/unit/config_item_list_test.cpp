/*
 * Checks how the list of dock items is loaded from the [Main Dock] section and how each change is
 * written back. A RecordingProfile holds the file's bytes and logs writes in order, so a test can
 * compare the log, the list in memory and the resulting file. The file is set first, then
 * LoadItems fills the list, and only then can InsertItem or DeleteItem move items. The order of
 * the writes matters as much as their content, because the file must stay usable if they stop
 * halfway. The tests also check that each item's icon is released once, and how a single item
 * saves and loads its own line.
 */
#include "config/dock_item_list.h"
#include "recording_icons.h"
#include "recording_profile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using test_support::RecordingProfile;

// The line of an item nobody has filled in yet; an insertion writes it at the new place.
constexpr const char* kEmptyLine = ",-1,,,,,0,1~";

// A line that names its program, so moved items can be told apart.
std::string LineOf(const std::string& program) {
    // The other fields are filled too, so that a moved line that lost one of them differs from the
    // expected text.
    return "i.ico,0," + program + ",-a,C:\\W,,0,1~";
}

// The count is independent of the lines, so a file can claim more or fewer items than it has, or a
// count too large for 16 bits.
std::string MainDock(int count, const std::vector<std::string>& programs) {
    std::string bytes = "[Main Dock]\nNumber Of Items=" + std::to_string(count) + "\n";
    for (std::size_t i = 0; i < programs.size(); ++i)
        bytes += "Item #" + std::to_string(i + 1) + "=" + LineOf(programs[i]) + "\n";
    return bytes;
}

std::vector<std::string> Programs(const CDockItemList& list) {
    std::vector<std::string> programs;
    // Goes by the list's own count and reads through each entry, so every place below the count
    // must hold an item.
    for (int i = 0; i < list.m_nItems; ++i)
        programs.push_back(list.m_items[i]->m_strProgram);
    return programs;
}

// Starts at P1 so that the name matches the number in the item's key.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> programs;
    for (int i = 1; i <= count; ++i)
        programs.push_back("P" + std::to_string(i));
    return programs;
}

struct LoadCase {
    const char* name;
    // Empty means that there is no file at all, not a file without content.
    std::string file;
    std::vector<std::string> programs; // of the items loaded, in order
};

// The count alone decides how many items there are. It is cut to 16 bits first, so 65538 becomes
// 2, then limited to 0 to 50. A key missing below the count gives an empty item in its place, so
// the items after it keep their positions.
const std::vector<LoadCase> kLoads = {
    {"no file", "", {}},
    {"no section", "[Preferences]\nDock Offset=3\n", {}},
    {"no count", "[Main Dock]\nItem #1=" + LineOf("A") + "\n", {}},
    {"count 0", MainDock(0, {"A"}), {}},
    {"missing middle line is the empty item",
     "[Main Dock]\nNumber Of Items=3\nItem #1=" + LineOf("A") + "\nItem #3=" + LineOf("C") + "\n",
     {"A", "", "C"}},
    {"lines beyond the count are not read", MainDock(2, {"A", "B", "C"}), {"A", "B"}},
    {"tenth item is Item #10", MainDock(10, Numbered(10)), Numbered(10)},
    {"count above 50 takes 50", MainDock(60, Numbered(60)), Numbered(50)},
    {"huge count takes 50", MainDock(32767, Numbered(3)),
     [] {
         std::vector<std::string> p = Numbered(3);
         // Three lines exist, so the other 47 of the 50 items are empty ones.
         p.resize(50);
         return p;
     }()},
    {"negative count takes none", MainDock(-1, {"A"}), {}},
    {"count wraps at 16 bits", MainDock(65538, {"A", "B", "C"}), {"A", "B"}},
    {"CR LF file with short names",
     "[Main Dock]\r\nNumber Of Items=1\r\n"
     "Item #1=C:\\PROGRA~1\\X.ICO,0,C:\\PROGRA~1\\X.EXE,,C:\\PROGRA~1,,0,7~\r\n",
     {"C:\\PROGRA~1\\X.EXE"}},
};

TEST(DockItemList, LoadsAtMostFiftyItemsAndEveryOneIsUsable) {
    for (const LoadCase& c : kLoads) {
        SCOPED_TRACE(c.name);
        RecordingProfile profile;
        if (!c.file.empty())
            profile.SetFileBytes(c.file);
        CDockItemList list(profile);
        list.LoadItems();
        EXPECT_EQ(Programs(list), c.programs);
        // Even a count that was out of range is corrected in memory only.
        EXPECT_TRUE(profile.writes.empty()) << "loading writes nothing";
    }
}

// The load table compares programs alone; here the other fields show that a missing line gives -1
// and 1 for the icon index and show value, not zeros.
TEST(DockItemList, MissingLineReadsAsTheEmptyItem) {
    RecordingProfile profile;
    profile.SetFileBytes("[Main Dock]\nNumber Of Items=1\n");
    CDockItemList list(profile);
    list.LoadItems();
    const CDockItem& item = *list.m_items[0];
    EXPECT_EQ(item.m_strIconFile, "");
    EXPECT_EQ(item.m_nIconIndex, -1);
    EXPECT_EQ(item.m_bPromptParams, 0);
    EXPECT_EQ(item.m_nShowCmd, 1);
    EXPECT_EQ(item.m_strSound, "");
}

struct ChangeCase {
    const char* name;
    int items;   // items in the file and the list before the change
    bool insert; // InsertItem, else DeleteItem
    // -1 appends; other values are positions from 0, and an insertion goes before the item there.
    int index;
    // Empty when the change is refused, which is also how the test knows to expect 0 from the
    // call.
    std::vector<std::string> writes;   // in order
    std::vector<std::string> programs; // in the list afterwards
    std::string file;                  // afterwards
};

// An insertion works from the end: for index 0 of 3, C goes to Item #4, the count becomes 4, then
// B goes to #3, A to #2 and the empty line to #1. A deletion works from the front and lowers the
// count last: B goes to #1, C to #2, then the count becomes 2. The old Item #3 line stays in the
// file beyond the count, which is why the expected file shows C twice.
const std::vector<ChangeCase> kChanges = {
    {"append to 3",
     3,
     true,
     -1,
     {std::string("Item #4=") + kEmptyLine, "Number Of Items=4"},
     {"A", "B", "C", ""},
     MainDock(4, {"A", "B", "C"}) + "Item #4=" + kEmptyLine + "\n"},
    {"insert at 0 of 3",
     3,
     true,
     0,
     {"Item #4=" + LineOf("C"), "Number Of Items=4", "Item #3=" + LineOf("B"),
      "Item #2=" + LineOf("A"), std::string("Item #1=") + kEmptyLine},
     {"", "A", "B", "C"},
     "[Main Dock]\nNumber Of Items=4\nItem #1=" + std::string(kEmptyLine) + "\nItem #2=" +
         LineOf("A") + "\nItem #3=" + LineOf("B") + "\nItem #4=" + LineOf("C") + "\n"},
    {"insert before the last of 3",
     3,
     true,
     2,
     {"Item #4=" + LineOf("C"), "Number Of Items=4", std::string("Item #3=") + kEmptyLine},
     {"A", "B", "", "C"},
     "[Main Dock]\nNumber Of Items=4\nItem #1=" + LineOf("A") + "\nItem #2=" + LineOf("B") +
         "\nItem #3=" + kEmptyLine + "\nItem #4=" + LineOf("C") + "\n"},
    {"delete the first of 3",
     3,
     false,
     0,
     {"Item #1=" + LineOf("B"), "Item #2=" + LineOf("C"), "Number Of Items=2"},
     {"B", "C"},
     MainDock(2, {"B", "C", "C"})},
    {"delete the last of 3",
     3,
     false,
     2,
     {"Number Of Items=2"},
     {"A", "B"},
     MainDock(2, {"A", "B", "C"})},
    {"insert into a full list adds nothing",
     50,
     true,
     0,
     {},
     Numbered(50),
     MainDock(50, Numbered(50))},
    {"append to a full list adds nothing",
     50,
     true,
     -1,
     {},
     Numbered(50),
     MainDock(50, Numbered(50))},
};

TEST(DockItemList, InsertAndDeleteRewriteTheMovedLinesAndTheCountInOrder) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        RecordingProfile profile;
        const std::vector<std::string> before =
            c.items == 3 ? std::vector<std::string>{"A", "B", "C"} : Numbered(c.items);
        profile.SetFileBytes(MainDock(c.items, before));
        CDockItemList list(profile);
        list.LoadItems();
        // The call gives 1 for a change made and 0 for a full list, which must then leave list,
        // log and file alone.
        EXPECT_EQ(c.insert ? list.InsertItem(c.index) : list.DeleteItem(c.index),
                  c.writes.empty() ? 0 : 1);
        EXPECT_EQ(profile.writes, c.writes);
        EXPECT_EQ(Programs(list), c.programs);
        EXPECT_EQ(profile.FileBytes(), c.file);
    }
}

// True when WANTED appears in HELD in order, other entries between them.
bool InOrderWithin(const std::vector<std::string>& wanted, const std::vector<std::string>& held) {
    // Each search starts after the last match, so A, B, C is found in A, A, B, C but not in A, C,
    // B.
    auto at = held.begin();
    for (const std::string& program : wanted) {
        at = std::find(at, held.end(), program);
        if (at == held.end())
            return false;
        // Steps past the match so that one entry can't stand for two wanted ones.
        ++at;
    }
    return true;
}

// A write cut short (the program killed between two writes) may leave an
// item shown twice, or the new empty one not yet there, but never loses an
// item that stays, nor brings back the line a deletion left beyond the count.
TEST(DockItemList, EveryPrefixOfTheWritesKeepsEveryItem) {
    struct Case {
        const char* name;
        bool insert;
        int index;
    };
    // Item #4 lies beyond the count, as a deletion leaves it. An insertion that raised the count
    // before writing its own Item #4 would bring this line back.
    const std::string start = MainDock(3, {"A", "B", "C"}) + "Item #4=" + LineOf("gone") + "\n";
    for (const Case c :
         {Case{"append", true, -1}, Case{"insert at 0", true, 0}, Case{"insert at 1", true, 1},
          Case{"insert at 2", true, 2}, Case{"delete 0", false, 0}, Case{"delete 1", false, 1},
          Case{"delete 2", false, 2}}) {
        RecordingProfile profile;
        profile.SetFileBytes(start);
        CDockItemList list(profile);
        list.LoadItems();
        // Taken before the change. A deleted item is removed from it below; an inserted one isn't
        // added, since it may not have reached the file yet.
        std::vector<std::string> kept = Programs(list);
        if (c.insert) {
            list.InsertItem(c.index);
        } else {
            list.DeleteItem(c.index);
            kept.erase(kept.begin() + c.index);
        }
        // Runs from no writes to all of them, so both the untouched and the finished file are
        // checked. For an insertion at 0 the programs go from A, B, C to A, B, C, C, then A, B, B,
        // C, then A, A, B, C, and last to the empty item before A, B, C.
        for (std::size_t done = 0; done <= profile.writes.size(); ++done) {
            SCOPED_TRACE(std::string(c.name) + ", killed after " + std::to_string(done) +
                         " writes");
            RecordingProfile cut;
            cut.SetFileBytes(start);
            for (std::size_t w = 0; w < done; ++w) {
                const std::string& write = profile.writes[w];
                // Splits at the first equals sign only; the keys contain none, but a value may.
                const std::size_t equals = write.find('=');
                cut.WritePrivateProfileString("Main Dock", write.substr(0, equals),
                                              write.substr(equals + 1), "quaylet.ini");
            }
            CDockItemList reread(cut);
            reread.LoadItems();
            const std::vector<std::string> held = Programs(reread);
            EXPECT_TRUE(InOrderWithin(kept, held)) << "an item is lost";
            EXPECT_EQ(std::count(held.begin(), held.end(), "gone"), 0)
                << "the deleted line is back";
        }
    }
}

TEST(DockItemList, CommaInTheParametersSurvivesAMove) {
    RecordingProfile profile;
    profile.SetFileBytes("[Main Dock]\nNumber Of Items=1\n"
                         "Item #1=,-1,gm,\"--size=10,20\",C:\\PROGRA~1,,0,7~\n");
    CDockItemList list(profile);
    list.LoadItems();
    // Pushes the item from the first place to the second, so its line is written anew from the
    // fields in memory. Unquoted, the comma would leave --size=10 as the parameters and make 20
    // the directory.
    list.InsertItem(0);
    CDockItemList reread(profile);
    reread.LoadItems();
    // Stops here if the count is wrong, since the next lines read the second item.
    ASSERT_EQ(reread.m_nItems, 2);
    EXPECT_EQ(reread.m_items[1]->m_strParams, "--size=10,20");
    EXPECT_EQ(reread.m_items[1]->m_strWorkDir, "C:\\PROGRA~1");
    EXPECT_EQ(reread.m_items[1]->m_nShowCmd, 7);
    EXPECT_EQ(profile.writes[0], "Item #2=,-1,gm,\"--size=10,20\",C:\\PROGRA~1,,0,7~");
}

TEST(DockItemList, FreesEveryItemExactlyOnce) {
    test_support::RecordingIcons icons;
    // The handles released, by handle.
    const auto released = [&icons] {
        // A multiset keeps duplicates, so a handle released twice would show up, while the order
        // of release doesn't matter.
        return std::multiset<platform::HICON>(icons.destroyed.begin(), icons.destroyed.end());
    };
    RecordingProfile profile;
    profile.SetFileBytes(MainDock(3, {"A", "B", "C"}));
    {
        // The inner block ends the list's life before the last check, while icons is still there
        // to log the releases.
        CDockItemList list(profile);
        list.LoadItems();
        for (int i = 0; i < 3; ++i)
            list.m_items[i]->m_hIcon = platform::IconHandle(icons, 10 + i);
        // Handle 10 must go at once, not when the list ends. The items with 11 and 12 move down,
        // so the appended one is at index 2 and takes handle 20.
        list.DeleteItem(0);
        EXPECT_EQ(released(), (std::multiset<platform::HICON>{10}));
        list.InsertItem(-1);
        list.m_items[2]->m_hIcon = platform::IconHandle(icons, 20);
    }
    EXPECT_EQ(released(), (std::multiset<platform::HICON>{10, 11, 12, 20}));
}

TEST(DockItem, SavesAndLoadsItsOwnLine) {
    RecordingProfile profile;
    CDockItem item;
    item.m_strProgram = "C:\\WINDOWS\\NOTEPAD.EXE";
    item.m_strIconFile = item.m_strProgram;
    item.m_nIconIndex = 0;
    item.m_strParams = "README.TXT";
    item.m_strWorkDir = "C:\\WINDOWS";
    // Position 2 becomes Item #3. Only the item's line is written, not the count, which is left to
    // the caller.
    item.SaveItem(profile, 2);
    EXPECT_EQ(profile.FileBytes(),
              "[Main Dock]\nItem #3=C:\\WINDOWS\\NOTEPAD.EXE,0,C:\\WINDOWS\\NOTEPAD.EXE,"
              "README.TXT,C:\\WINDOWS,,0,1~\n");
    CDockItem loaded;
    loaded.LoadItem(profile, 2);
    EXPECT_EQ(loaded.m_strParams, "README.TXT");
    EXPECT_EQ(loaded.m_strWorkDir, "C:\\WINDOWS");
    EXPECT_EQ(loaded.m_nShowCmd, 1);
}

TEST(DockItem, LineBreakInATextLeavesTheOldLine) {
    // A line break would end the line early and could plant keys, so the
    // profile refuses the write and the file keeps the item's old line.
    RecordingProfile profile;
    const std::string before = MainDock(1, {"A"});
    profile.SetFileBytes(before);
    CDockItem item;
    // Written as it is, the second half would read as a count of 9.
    item.m_strProgram = "B\nNumber Of Items=9";
    item.SaveItem(profile, 0);
    // The log keeps the attempt although it was refused, so only the file's bytes show that
    // nothing changed.
    EXPECT_EQ(profile.writes.size(), 1u);
    EXPECT_EQ(profile.FileBytes(), before);
}

} // namespace
