// The dock's menu commands on the offscreen platform, chosen from the real
// popup menus: what each writes to quaylet.ini and does to the dock, the
// refusals when the screen holds no more buttons or the list is full, the
// dialogs they open and the help they ask for. The screen is 640 x 480
// (small_screen.json) or, for the list limit, 640 x 3000 (tall_screen.json).

#include "config/item_line.h"
#include "dock_use_support.h"
#include "file_bytes.h"
#include "res/dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <cstdio>
#include <functional>

namespace docktest {
namespace {

using res::CommandId;

// Both refusals show this text, the one for a full screen and the one for a full list.
constexpr char kNoRoom[] = "No room on screen for more buttons.";
// An item with nothing set, as it stands in quaylet.ini; it is the line expected of an appended or
// inserted item.
constexpr char kEmptyLine[] = ",-1,,,,,0,1~";

// Lines differ only in the program, the third field, so a line found under another key tells which
// item moved there: Line(2) is ",-1,/bin/item2,,,,0,1~".
std::string Line(int n) {
    return ",-1,/bin/item" + std::to_string(n) + ",,,,0,1~";
}

// Counts from 1 because button 0 is the logo: the item of button n starts out as Line(n).
std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(Line(i));
    return lines;
}

// Make must come before the other helpers that look at the dock: Dock, DockHeight and
// ExpectFileHoldsTheList go through m_shown, which is null until then.
class DockCommands : public DockUse {
protected:
    // Right-clicks BUTTON and chooses the entry at PATH of the menu that
    // opens.
    void FromMenu(int button, const QStringList& path) {
        // Set up before the click, because the open menu runs its own event loop and the choice
        // has to be made from inside it. The path is copied into the handler, which runs later.
        WhenPopup([path](QMenu* menu) { Choose(menu, path); });
        Click(Qt::RightButton, ButtonCentre(button));
    }

    std::string Value(const std::string& section, const std::string& key) {
        return parts.profile.GetPrivateProfileString(section, key, "<none>", "quaylet.ini");
    }
    std::string ItemLine(int n) { return Value("Main Dock", "Item #" + std::to_string(n)); }
    // quaylet.ini holds the dock's list: its count and every line below it.
    void ExpectFileHoldsTheList() {
        const CDockItemList& list = Dock().m_itemList;
        EXPECT_EQ(Value("Main Dock", "Number Of Items"), std::to_string(list.m_nItems));
        // Keys count from 1 and the list from 0, so "Item #1" is m_items[0]. Lines beyond the
        // count are not looked at, since a delete may leave an old one there.
        for (int n = 1; n <= list.m_nItems; ++n)
            EXPECT_EQ(ItemLine(n), config::FormatItemLine(*list.m_items[n - 1])) << "Item #" << n;
    }
    int DockHeight() { return WidgetOf(Dock())->height(); }
    CDockWnd& Dock() { return *m_shown; }

    // May be called again within one test, as the loops over cases do; the helpers then look at
    // the newest dock.
    CDockWnd& Make(const std::vector<std::string>& lines, const std::string& prefs = "") {
        m_shown = &MakeDock(prefs, lines);
        return *m_shown;
    }

private:
    CDockWnd* m_shown = nullptr;
};

TEST_F(DockCommands, AppendAndInsertAreRefusedWhenNoMoreButtonsFitTheScreen) {
    // The numbers of buttons below hold only for this height.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(640, 480));
    // Eight items and the logo make nine buttons. At 50 pixels each they take 450 of the 480, and
    // a tenth would need 500.
    Make(Lines(8));
    const std::string before = dir.Read("quaylet.ini");
    for (const QString entry : {"&Append Item", "&Insert Item"}) {
        // Fresh for each entry, so that a box missing in the second round shows as an empty text
        // and not as the first round's message.
        std::string message;
        AnswerMessageBox(&message);
        FromMenu(3, {entry});
        EXPECT_EQ(message, kNoRoom) << entry.toStdString();
    }
    // The whole file is compared, so a refused command may not have rewritten even the count.
    EXPECT_EQ(dir.Read("quaylet.ini"), before);
    EXPECT_EQ(Dock().m_itemList.m_nItems, 8);
    EXPECT_EQ(DockHeight(), 9 * kSize);
}

TEST_F(DockCommands, AppendAddsAnEmptyItemAtTheEndWhileOneMoreFits) {
    // Seven items and the logo take 400 pixels; the eighth item brings the dock to 450, which
    // still fits.
    Make(Lines(7));
    FromMenu(2, {"&Append Item"});
    EXPECT_EQ(Dock().m_itemList.m_nItems, 8);
    EXPECT_EQ(DockHeight(), 9 * kSize);
    EXPECT_EQ(Value("Main Dock", "Number Of Items"), "8");
    EXPECT_EQ(ItemLine(8), kEmptyLine);
    // The menu was opened on button 2, yet the new item goes to the end and item 2 stays where it
    // was.
    EXPECT_EQ(ItemLine(2), Line(2));
    EXPECT_EQ(Dock().m_itemList.m_items[7]->m_strProgram, "");
}

TEST_F(DockCommands, InsertOnTheFirstItemPutsTheEmptyItemUnderTheLogo) {
    Make(Lines(3));
    // Insert takes the place of the item whose menu was used: the new item becomes number 1 and
    // the old items 1 to 3 become 2 to 4.
    FromMenu(1, {"&Insert Item"});
    ASSERT_EQ(Dock().m_itemList.m_nItems, 4);
    EXPECT_EQ(DockHeight(), 5 * kSize);
    EXPECT_EQ(Value("Main Dock", "Number Of Items"), "4");
    EXPECT_EQ(ItemLine(1), kEmptyLine);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(ItemLine(n + 1), Line(n));
    EXPECT_EQ(Dock().m_itemList.m_items[0]->m_strProgram, "");
    EXPECT_EQ(Dock().m_itemList.m_items[1]->m_strProgram, "/bin/item1");
}

TEST_F(DockCommands, DeleteRemovesTheItemButNeverTheOnlyOne) {
    Make(Lines(3));
    FromMenu(2, {"&Delete Item"});
    EXPECT_EQ(Value("Main Dock", "Number Of Items"), "2");
    // With item 2 gone, item 3 moves up into its line.
    EXPECT_EQ(ItemLine(2), Line(3));
    EXPECT_EQ(DockHeight(), 3 * kSize);

    // The last item: the count drops, its old line stays beyond it.
    FromMenu(2, {"&Delete Item"});
    EXPECT_EQ(Value("Main Dock", "Number Of Items"), "1");
    EXPECT_EQ(ItemLine(1), Line(1));
    EXPECT_EQ(ItemLine(2), Line(3));
    EXPECT_EQ(DockHeight(), 2 * kSize);

    const std::string before = dir.Read("quaylet.ini");
    // One item is left, so the command must change neither the file nor the list nor the height.
    FromMenu(1, {"&Delete Item"});
    EXPECT_EQ(dir.Read("quaylet.ini"), before);
    EXPECT_EQ(Dock().m_itemList.m_nItems, 1);
    EXPECT_EQ(DockHeight(), 2 * kSize);
}

// Append, insert and delete leave the file holding the list, also when
// another program changed the count and the line of the item whose menu was
// used between the list's writes and the command's own last two.
TEST_F(DockCommands, AfterAppendInsertAndDeleteTheFileHoldsTheList) {
    // The button is also the number of the item whose line the other program changes, as the logo
    // is button 0.
    struct Case {
        const char* entry;
        int button;
    };
    for (const bool changedBetween : {false, true}) {
        // Delete is tried on a middle item, where a later line moves up, and on the last one,
        // where none does.
        for (const Case c : {Case{"&Append Item", 2}, Case{"&Insert Item", 2},
                             Case{"&Delete Item", 2}, Case{"&Delete Item", 3}}) {
            SCOPED_TRACE(std::string(c.entry) + " on button " + std::to_string(c.button) +
                         (changedBetween ? ", file changed between the writes" : ""));
            Make(Lines(3));
            if (changedBetween) {
                // Runs right after the count is written, in the midst of the command. The other
                // program is a second profile on the same directory, so its writes do not pass
                // through the hooked one.
                profile.AfterWriteOf("Number Of Items", [this, c] {
                    platform::IniProfile other(dir.Path());
                    // No case ends with 9 items: append and insert lead to 4, delete to 2. A 9
                    // left in the file would therefore show.
                    other.WritePrivateProfileString("Main Dock", "Number Of Items", "9",
                                                    "quaylet.ini");
                    other.WritePrivateProfileString("Main Dock",
                                                    "Item #" + std::to_string(c.button),
                                                    ",-1,/bin/other,,,,0,1~", "quaylet.ini");
                });
            }
            FromMenu(c.button, {c.entry});
            ExpectFileHoldsTheList();
        }
    }
}

TEST_F(DockCommands, EditThenCancelStoresTheItemOfAFreshDock) {
    Make({});
    // The dock has an item behind button 1 although the file holds no count yet. Opening the
    // editor on it and cancelling is enough to have both the count and the line written.
    ASSERT_EQ(Value("Main Dock", "Number Of Items"), "<none>");
    CancelDialog(static_cast<int>(res::DialogId::kEditItem));
    FromMenu(1, {"&Edit Item..."});
    EXPECT_EQ(Value("Main Dock", "Number Of Items"), "1");
    EXPECT_EQ(ItemLine(1), kEmptyLine);
    EXPECT_TRUE(WidgetOf(Dock())->isEnabled());
}

TEST_F(DockCommands, EditThenOkStoresTheChangedItem) {
    Make(Lines(2));
    // Starts as true so that the test fails if the dialog never opens and the handler never runs.
    bool enabled = true;
    dialogtest::WhenModal<QDialog>([this, &enabled](QDialog* dialog) {
        // The dock takes no input while the dialog is open.
        enabled = WidgetOf(Dock())->isEnabled();
        dialogtest::Control<QLineEdit>(dialog, res::kEditItemParams)->setText("-new");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    FromMenu(2, {"&Edit Item..."});
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(WidgetOf(Dock())->isEnabled());
    // Only the parameters, the fourth field, differ from Line(2).
    EXPECT_EQ(ItemLine(2), ",-1,/bin/item2,-new,,,0,1~");
    EXPECT_EQ(ItemLine(1), Line(1));
}

TEST_F(DockCommands, DropModeCommandsMoveTheMarkAndWriteThePreferences) {
    CDockWnd& dock = Make(Lines(1), "Drop Files=0\n");
    // A single ampersand marks the shortcut letter; the doubled one stands for a real ampersand in
    // the entry's text.
    FromMenu(0, {"&Drag && Drop Mode", "Starts with Se&lections as Parameters"});
    EXPECT_EQ(dock.m_prefs.m_nDropMode, 1);
    EXPECT_EQ(Value("Preferences", "Drop Files"), "1");
    // The whole section at once.
    EXPECT_EQ(Value("Preferences", "Button Size"), "50");
    // The two modes exclude each other: setting the mark on one entry has to take it off the
    // other, so both are checked after each change.
    EXPECT_EQ(dock.m_menuMain.GetMenuState(CommandId::kDropModeParams, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(dock.m_menuMain.GetMenuState(CommandId::kDropModeReplace, MF_BYCOMMAND), 0u);
    // Sent straight to the dock, without a menu, to go back to the first mode.
    dock.SendMessage(ui::Message::Command(CommandId::kDropModeReplace));
    EXPECT_EQ(Value("Preferences", "Drop Files"), "0");
    EXPECT_EQ(dock.m_menuMain.GetMenuState(CommandId::kDropModeReplace, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(dock.m_menuMain.GetMenuState(CommandId::kDropModeParams, MF_BYCOMMAND), 0u);
}

// Starts with drop mode 1, so that choosing "replaces" in the dialog is a real change whose mark
// can be seen to move.
TEST_F(DockCommands, PreferencesTakeEffectAtOnceAndCancelStillRepositions) {
    CDockWnd& dock = Make(Lines(2), "Drop Files=1\n");
    dialogtest::WhenModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(static_cast<int>(res::DialogId::kPrefs)));
        dialogtest::Control<QCheckBox>(dialog, res::kPrefsKeepInFront)->setChecked(true);
        dialogtest::Control<QAbstractButton>(dialog, res::kPrefsLeft)->click();
        dialogtest::Control<QAbstractButton>(dialog, res::kPrefsDropReplaces)->click();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    FromMenu(0, {"&Preferences..."});
    EXPECT_EQ(dock.GetExStyle(), WS_EX_TOPMOST);
    EXPECT_EQ(WidgetOf(dock)->x(), 0);
    EXPECT_EQ(dock.m_menuMain.GetMenuState(CommandId::kDropModeReplace, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(Value("Preferences", "Keep Dock In Front"), "1");

    // Cancelled: moved back to where the record says, here by hand.
    dock.m_prefs.m_nDockPosition = 0;
    CancelDialog(static_cast<int>(res::DialogId::kPrefs));
    FromMenu(0, {"&Preferences..."});
    // Position 0 is the right edge, x = 640 - kSize. The dock stood at x = 0 after the first
    // dialog, so this shows that Cancel moved it.
    EXPECT_EQ(WidgetOf(dock)->x(), 640 - kSize);
}

TEST_F(DockCommands, RunAndAboutOpenTheirDialogs) {
    Make(Lines(1));
    const std::pair<QStringList, res::DialogId> cases[] = {
        {{"&Run..."}, res::DialogId::kRun},
        {{"&Help", "&About Quaylet..."}, res::DialogId::kAbout}};
    for (const auto& [path, id] : cases) {
        bool opened = false;
        CancelDialog(static_cast<int>(id), [&opened](QDialog*) { opened = true; });
        FromMenu(0, path);
        EXPECT_TRUE(opened) << path.back().toStdString();
    }
    // Opening and cancelling these dialogs must not reach any of the recorded services.
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(DockCommands, HelpCommandsAskTheHelpServiceForTheirPages) {
    CDockWnd& dock = Make(Lines(1));
    for (const char* entry : {"&Contents", "&Search for Help on...", "&How to Use Help"})
        FromMenu(0, {"&Help", entry});
    FromMenu(1, {"&Help"});
    // The calls are compared by index, so the table below follows the order in which the entries
    // were chosen: three from the logo's menu, then one from an item's.
    const auto help = recorder.Calls("help");
    ASSERT_EQ(help.size(), 4u);
    const std::pair<unsigned, std::string> expected[] = {{platform::HELP_CONTENTS, ""},
                                                         {platform::HELP_PARTIALKEY, ""},
                                                         {platform::HELP_HELPONHELP, ""},
                                                         {platform::HELP_KEY, "Item Menu"}};
    for (std::size_t i = 0; i < help.size(); ++i) {
        EXPECT_EQ(help[i].params, "quaylet.hlp");
        EXPECT_EQ(unsigned(help[i].number), expected[i].first);
        EXPECT_EQ(help[i].text, expected[i].second);
        EXPECT_EQ(help[i].owner, dock.GetSafeHwnd());
    }
}

// Each command whose writes fail says so in one message box over the dock,
// naming what was not saved and why, and the dock goes on with the change.
TEST_F(DockCommands, EveryCommandWhoseWritesFailSaysSoInOneMessageBox) {
    // The strings in named are the keys, or the section, that the message has to mention.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> named;
    };
    // The dock is made while writes still work. FailWrites then makes them fail and returns the
    // reason that each message must end with.
    Make(Lines(3));
    const std::string reason = FailWrites();
    ASSERT_FALSE(reason.empty());
    // A dialog's OK with a change: what it did not change is not written.
    const auto changeAndAccept = [](int control) {
        dialogtest::WhenModal<QDialog>([control](QDialog* dialog) {
            // The control is either a text field or a button. Looking it up as a QLineEdit gives
            // null for a button, which is then clicked instead.
            if (auto* box = dialogtest::Control<QLineEdit>(dialog, control))
                box->setText(box->text() + "x");
            else
                dialogtest::Control<QAbstractButton>(dialog, control)->click();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
    };
    // The cases share one dock and build on each other, so their order matters. The list goes from
    // 3 items to 4 with the append, to 5 with the insert and back to 4 with the delete, although
    // none of it reaches the file.
    const Case cases[] = {
        {"Edit Item OK",
         [&] {
             changeAndAccept(res::kEditItemProgram);
             FromMenu(1, {"&Edit Item..."});
         },
         {"\"Item #1\""}},
        {"Append Item",
         [&] { FromMenu(1, {"&Append Item"}); },
         {"\"Number Of Items\"", "\"Item #4\"", "\"Item #1\""}},
        {"Insert Item on the last item",
         [&] { FromMenu(4, {"&Insert Item"}); },
         {"\"Number Of Items\"", "\"Item #5\"", "\"Item #4\""}},
        // Four keys of one section: the section is named.
        {"Delete Item", [&] { FromMenu(2, {"&Delete Item"}); }, {"[Main Dock]"}},
        {"Preferences OK",
         [&] {
             changeAndAccept(res::kPrefsSound);
             FromMenu(0, {"&Preferences..."});
         },
         {"[Preferences]"}},
        {"a drop mode command",
         [&] {
             FromMenu(0, {"&Drag && Drop Mode", "Selection &Replaces Current Program"});
         },
         {"[Preferences]"}},
    };
    for (const Case& c : cases) {
        std::vector<EveryMessageBox::Box> boxes;
        {
            // Must exist before the command runs, to answer the boxes it opens. They are copied
            // out before the block ends and takes this object with it.
            EveryMessageBox answer;
            c.act();
            boxes = answer.boxes;
        }
        // One box per command, however many of its writes failed: the append alone names three
        // keys.
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].caption, "Quaylet") << c.name;
        EXPECT_TRUE(boxes[0].ownerVisible) << c.name;
        const std::string& text = boxes[0].text;
        EXPECT_TRUE(text.starts_with("The change")) << c.name << ": " << text;
        for (const std::string& name : c.named)
            EXPECT_NE(text.find(name), std::string::npos) << c.name << ": " << text;
        EXPECT_TRUE(text.ends_with(" in quaylet.ini could not be saved: " + reason + "."))
            << c.name << ": " << text;
    }
    EXPECT_EQ(Dock().m_itemList.m_nItems, 4);
    EXPECT_EQ(DockHeight(), 5 * kSize);
    // The last case chose the "replaces" mode, which is 0; the dock keeps it though it could not
    // be saved.
    EXPECT_EQ(Dock().m_prefs.m_nDropMode, 0);
}

// Another program edits quaylet.ini while a menu or dialog of the dock holds
// the reload back: the command chosen there works on the file as that
// program left it, never on the list the menu opened over, and a dialog's
// OK keeps what it saved in the keys the user did not touch.
TEST_F(DockCommands, CommandsWorkOnTheFileAsAnotherProgramLeftIt) {
    const std::string path = dir / "quaylet.ini";
    // Replaces FROM by TO in the file, saving it in place.
    const auto editOutside = [path](const std::string& from, const std::string& to) {
        std::string bytes = test_support::ReadBytes(path).value();
        const std::size_t at = bytes.find(from);
        // A failed assertion leaves only this lambda, not the test, but the test is still marked
        // as failed.
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
        // Mode "w" empties the file and writes it again under the same name, instead of renaming a
        // new file over it.
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(bytes.c_str(), file);
        std::fclose(file);
    };
    const std::string empty = config::FormatItemLine(CDockItem{});
    // The command gets a function to call while its menu or dialog is open; the edit from outside
    // happens there.
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<void(std::function<void()> whileOpen)> command;
        std::vector<std::pair<std::string, std::string>> expected; // key, value
    };
    // Makes a command that opens the menu of a button, lets the outside edit happen under the open
    // menu, and only then chooses the entry. Button and entry are copied, since the returned
    // function runs after this call has ended.
    const auto fromMenu = [&](int button, QStringList entry) {
        return [this, button, entry](std::function<void()> whileOpen) {
            WhenPopup([entry, whileOpen](QMenu* menu) {
                whileOpen();
                Choose(menu, entry);
            });
            Click(Qt::RightButton, ButtonCentre(button));
        };
    };
    const Case cases[] = {
        {"Delete, another item changed",
         [&] { editOutside("Item #2=" + Line(2), "Item #2=" + Line(7)); },
         fromMenu(1, {"&Delete Item"}),
         {{"Number Of Items", "1"}, {"Item #1", Line(7)}}},
        {"Append, an item added",
         [&] {
             // The file grows from 2 items to 3 under the open menu, so the appended item must be
             // number 4. Counting from the old list would make it number 3 and overwrite the other
             // program's line.
             editOutside("Number Of Items=2\n", "Number Of Items=3\nItem #3=" + Line(5) + "\n");
         },
         fromMenu(1, {"&Append Item"}),
         {{"Number Of Items", "4"}, {"Item #3", Line(5)}, {"Item #4", empty}}},
        {"Preferences OK, the sound turned off",
         [&] { editOutside("Enable Sound Support=1", "Enable Sound Support=0"); },
         [&](std::function<void()> whileOpen) {
             dialogtest::WhenModal<QDialog>([whileOpen](QDialog* dialog) {
                 whileOpen();
                 QTest::keyClick(dialog, Qt::Key_Return);
             });
             FromMenu(0, {"&Preferences..."});
         },
         {{"Enable Sound Support", "0"}, {"Number Of Items", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound key is given explicitly because the last case searches the file for this very
        // text.
        Make(Lines(2), "Enable Sound Support=1\n");
        bool sawOpen = false;
        c.command([&] {
            sawOpen = true;
            c.edit();
            // The watch's events are read inside the menu's or dialog's loop.
            QTest::qWait(300);
        });
        // Without this, a menu or dialog that never opened would also mean that the outside edit
        // never took place.
        EXPECT_TRUE(sawOpen);
        for (const auto& [key, value] : c.expected) {
            const std::string section = key.starts_with("Enable") ? "Preferences" : "Main Dock";
            EXPECT_EQ(Value(section, key), value) << key;
        }
        // The dock may take up the file's state a little later, so the counts get up to two
        // seconds to agree before the lines are compared.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Value("Main Dock", "Number Of Items") ==
                       std::to_string(Dock().m_itemList.m_nItems);
            },
            2000));
        ExpectFileHoldsTheList();
    }
}

TEST_F(DockCommands, TallScreenTheListLimitRefusesTheFiftyFirstItem) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(640, 3000));
    Make(Lines(50));
    // The screen still has room here: 50 items and the logo take 2550 of 3000 pixels. The refusal
    // below therefore comes from the list's limit of 50, not from the height.
    ASSERT_GT(Dock().CountFittingButtons() + 1, 50);
    const std::string before = dir.Read("quaylet.ini");
    std::string message;
    AnswerMessageBox(&message);
    FromMenu(50, {"&Append Item"});
    EXPECT_EQ(message, kNoRoom);
    EXPECT_EQ(dir.Read("quaylet.ini"), before);
    EXPECT_EQ(Dock().m_itemList.m_nItems, 50);
}

} // namespace
} // namespace docktest
