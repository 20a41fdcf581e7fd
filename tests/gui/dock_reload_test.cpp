// The running dock and quaylet.ini changed under it, on the offscreen
// platform with the real file watch: other programs' edits of every kind
// are shown, the dock's own writes are not read again, a reload waits for
// an open dialog or menu, and a spoilt file reads as defaults with nothing
// written.

#include "dialog_test_support.h"
#include "dock_test_support.h"
#include "dock_use_support.h"
#include "file_bytes.h"
#include "platform/profile/forwarding_profile.h"
#include "res/menus.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace docktest {
namespace {

using res::CommandId;

// Counts the reads of the item count, which start-up and every reload make
// once, and every write.
class CountingProfile final : public platform::ForwardingProfile {
public:
    using ForwardingProfile::ForwardingProfile;

    // Only the name of the key decides what is counted; each read goes on to the wrapped profile
    // unchanged, so the dock works on the real file while the tests watch. Reads of other keys
    // leave countReads alone, so that a difference of one means one reading of the configuration.
    std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view file) override {
        if (key == "Number Of Items")
            ++countReads;
        return ForwardingProfile::GetPrivateProfileInt(section, key, defaultValue, file);
    }
    // Counts the attempt before passing it on, so a write that fails is counted too.
    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override {
        ++writes;
        return ForwardingProfile::WritePrivateProfileString(section, key, value, file);
    }

    // The counters run on from one dock to the next within a test. Take their values once the dock
    // has started and compare differences, not totals.
    int countReads = 0;
    int writes = 0;
};

// Builds the file's text with a count that agrees with the item lines, numbered from 1. PREFS must
// end each of its lines with a newline, since the next section header follows it directly: "Button
// Size=40\n" and two lines give that size, then [Main Dock], a count of 2, Item #1 and Item #2.
std::string IniWith(const std::string& prefs, const std::vector<std::string>& lines) {
    std::string ini = "[Preferences]\n" + prefs +
                      "[Main Dock]\nNumber Of Items=" + std::to_string(lines.size()) + "\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        ini += "Item #" + std::to_string(i + 1) + "=" + lines[i] + "\n";
    return ini;
}

// Public, for the tables of cases that act on it.
class DockReload : public ::testing::Test {
public:
    // Covers a test that a failed ASSERT ended early as well as one that ran through. The dock
    // must go here, before the members below are destroyed, because it works with the services
    // they hold.
    ~DockReload() override {
        if (dock)
            DestroyDock(dock);
    }

    // Writes the file before making the dock, so that start-up already reads INI. It returns
    // nothing because gtest's ASSERT macros need a void function; a failure ends this helper, not
    // the test that called it.
    void StartDock(const std::string& name, const std::string& ini) {
        dir.Write(name, ini);
        dock = new CDockWnd(services);
        dock->ShowWindow(SW_SHOWNORMAL);
        dock->UpdateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    QWindow* Window() { return WidgetOf(*dock)->windowHandle(); }
    int Height() { return WidgetOf(*dock)->height(); }
    // Runs the event loop until the dock holds ITEMS items, for at most two seconds. It returns
    // true at once when the count already matches, so a test should save a count different from
    // the one the dock has.
    bool ReloadsTo(int items) {
        return QTest::qWaitFor([&] { return dock->m_itemList.m_nItems == items; }, 2000);
    }
    // Another program's save in place.
    void SaveInPlace(const std::string& path, const std::string& bytes) {
        // Mode "w" empties the existing file and fills it again, so the name keeps pointing at the
        // same file and a symbolic link stays a link. A rename would put a new file under the name
        // instead.
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr) << path;
        std::fputs(bytes.c_str(), file);
        std::fclose(file);
    }

    // The order of these members matters, as each is built from those above it: parts from dir,
    // profile from parts.profile, and services from both. The dock gets services, so its profile
    // calls pass through the counters.
    TempDir dir;
    TempDir elsewhere;
    TestServices parts{dir};
    CountingProfile profile{parts.profile};
    platform::Services services{profile,        parts.icons,      parts.recorder, parts.recorder,
                                parts.recorder, parts.session,    parts.recorder, parts.fileChooser,
                                parts.screen,   parts.fileWatcher};
    // Owned by the fixture and released with DestroyDock. The tables of cases set it to null
    // through std::exchange as they destroy it, so the destructor does not destroy the same dock
    // twice.
    CDockWnd* dock = nullptr;
};

TEST_F(DockReload, OtherProgramsEditsAreShownKeepingTheIconsThatDidNotChange) {
    struct EditCase {
        const char* name;
        std::function<void(DockReload&, const std::string& bytes)> save;
        const char* startName = "quaylet.ini";
    };
    // startName is the name the file has when the dock starts. The value "link" is no file name;
    // it picks the branch below that sets up a symbolic link.
    const EditCase cases[] = {
        {"saved in place",
         [](DockReload& t, const std::string& bytes) {
             t.SaveInPlace(t.dir / "quaylet.ini", bytes);
         }},
        {"renamed over it",
         [](DockReload& t, const std::string& bytes) {
             // The new text is complete under another name before the rename puts it in place, so
             // no reader of quaylet.ini meets half of it.
             t.dir.Write("quaylet.ini~new", bytes);
             std::filesystem::rename(t.dir / "quaylet.ini~new", t.dir / "quaylet.ini");
         }},
        {"the file's name in capitals",
         [](DockReload& t, const std::string& bytes) {
             t.SaveInPlace(t.dir / "QUAYLET.INI", bytes);
         },
         "QUAYLET.INI"},
        {"a symbolic link's target saved in place",
         [](DockReload& t, const std::string& bytes) {
             // Nothing in the dock's own directory changes here; the write touches only the link's
             // target in the other directory.
             t.SaveInPlace(t.elsewhere / "real.ini", bytes);
         },
         "link"},
    };
    const std::string red = WriteIconFile(dir, "red.png", qRgb(255, 0, 0), 0);
    const std::string blue = WriteIconFile(dir, "blue.png", qRgb(0, 0, 255), 0);
    // The second item has no icon, so a dock started with the first two lines holds one icon, and
    // the third line adds exactly one more.
    const std::vector<std::string> lines = {red + ",0,/bin/one,,,,0,1~", ",-1,/bin/two,,,,0,1~",
                                            blue + ",0,/bin/three,,,,0,1~"};
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (dock)
            DestroyDock(std::exchange(dock, nullptr));
        // Both spellings are removed, so that only the file of this case is there. For the link
        // case's leftovers this takes away the link and not its target.
        std::filesystem::remove(dir / "quaylet.ini");
        std::filesystem::remove(dir / "QUAYLET.INI");
        const std::string start = IniWith("", {lines[0], lines[1]});
        if (std::string(c.startName) == "link") {
            elsewhere.Write("real.ini", start);
            // The link has to exist before the dock starts, so this branch makes the dock itself
            // instead of calling StartDock, which writes the file first.
            std::filesystem::create_symlink(elsewhere / "real.ini", dir / "quaylet.ini");
            dock = new CDockWnd(services);
            dock->ShowWindow(SW_SHOWNORMAL);
        } else {
            StartDock(c.startName, start);
        }
        ASSERT_EQ(dock->m_itemList.m_nItems, 2);
        const platform::HICON redIcon = dock->m_itemList.m_items[0]->m_hIcon.Get();
        ASSERT_NE(redIcon, platform::kNoIcon);
        // The baseline is taken with the red icon loaded; the handle counts below are relative to
        // it.
        const std::size_t handles = parts.icons.LiveHandles();
        const int reads = profile.countReads;
        const int writes = profile.writes;

        // A third item with an icon, and a smaller button size.
        c.save(*this, IniWith("Button Size=40\n", lines));
        ASSERT_TRUE(ReloadsTo(3));
        EXPECT_EQ(dock->m_prefs.m_nButtonSize, 40);
        // Three items and the logo button make four buttons of 40, so 160 pixels. The height has a
        // wait of its own, since the window may follow the item list a little later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Height() == 4 * 40; }, 2000)) << Height();
        // The same handle as before the edit shows that the icon was carried over to the new list.
        EXPECT_EQ(dock->m_itemList.m_items[0]->m_hIcon.Get(), redIcon) << "extracted again";
        EXPECT_NE(dock->m_itemList.m_items[2]->m_hIcon.Get(), platform::kNoIcon);
        EXPECT_EQ(parts.icons.LiveHandles(), handles + 1);
        EXPECT_EQ(dock->m_itemList.m_items[2]->m_strProgram, "/bin/three");
        // At least one, because the test leaves open how many reloads a single save may cause.
        EXPECT_GE(profile.countReads, reads + 1);
        EXPECT_EQ(profile.writes, writes) << "a reload wrote";

        // The red icon's item deleted: its handle goes with it.
        c.save(*this, IniWith("Button Size=40\n", {lines[1], lines[2]}));
        // Items 2 and 3 move up to 1 and 2. One handle was added for blue and one is released for
        // red, which brings the count back to the baseline.
        ASSERT_TRUE(ReloadsTo(2));
        EXPECT_EQ(parts.icons.LiveHandles(), handles);
        std::filesystem::remove(dir / "quaylet.ini");
    }
}

// The main menu's drop mode mark shows what the file now says, as at
// start-up: every value but 0 drops as parameters.
TEST_F(DockReload, DropModeMarkFollowsAnOutsideEdit) {
    struct DropCase {
        const char* name;
        const char* before;
        const char* after;
        bool params;
    };
    const DropCase cases[] = {
        {"replace to parameters", "Drop Files=0\n", "Drop Files=1\n", true},
        {"parameters to replace", "Drop Files=1\n", "Drop Files=0\n", false},
        {"another value than 1", "Drop Files=0\n", "Drop Files=2\n", true},
        {"the key taken away reads as its default", "Drop Files=0\n", "", true},
    };
    const std::string one = ",-1,/bin/one,,,,0,1~";
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (dock)
            DestroyDock(std::exchange(dock, nullptr));
        StartDock("quaylet.ini", IniWith(c.before, {one}));
        // Each case starts in the opposite mode to the one it expects, so the checks after the
        // reload cannot pass on the old state.
        ASSERT_EQ(dock->m_prefs.DropsAsParameters(), !c.params);
        // A second item too, to know when the reload is done.
        SaveInPlace(dir / "quaylet.ini", IniWith(c.after, {one, one}));
        ASSERT_TRUE(ReloadsTo(2));
        EXPECT_EQ(dock->m_prefs.DropsAsParameters(), c.params);
        // The two entries are a pair with one mark between them, so both are checked: with Drop
        // Files=2 the parameters entry is marked and the replace entry is not.
        EXPECT_EQ(dock->m_menuMain.GetMenuState(CommandId::kDropModeParams, MF_BYCOMMAND),
                  c.params ? MF_CHECKED : MF_UNCHECKED)
            << "Starts with Selections as Parameters";
        EXPECT_EQ(dock->m_menuMain.GetMenuState(CommandId::kDropModeReplace, MF_BYCOMMAND),
                  c.params ? MF_UNCHECKED : MF_CHECKED)
            << "Selection Replaces Current Program";
    }
}

TEST_F(DockReload, OwnWritesAreNotReadAgainButAnOutsideSaveRightAfterIs) {
    StartDock("quaylet.ini", IniWith("", {",-1,/bin/one,,,,0,1~"}));
    const int reads = profile.countReads;
    // The commands act on the current item. Appending makes two items and deleting brings the list
    // back to one, with writes to the file along the way.
    dock->m_nCurItem = 0;
    dock->SendMessage(ui::Message::Command(CommandId::kAppendItem));
    dock->SendMessage(ui::Message::Command(CommandId::kDropModeReplace));
    dock->SendMessage(ui::Message::Command(CommandId::kDeleteItem));
    // Without a write of its own the dock would have nothing to ignore, and the check after the
    // wait would prove nothing.
    ASSERT_GT(profile.writes, 0);
    // A reload would come as soon as the loop reads the watch's events.
    QTest::qWait(300);
    EXPECT_EQ(profile.countReads, reads) << "the dock read its own writes again";
    EXPECT_EQ(dock->m_itemList.m_nItems, 1);

    // Another program saves right after the dock, before the dock has
    // looked at the events of its own write.
    dock->SendMessage(ui::Message::Command(CommandId::kAppendItem));
    // This profile is a separate object on the same directory, so its write is not counted. After
    // the append the dock holds two items; the 3 written here can reach it only by reading the
    // file again.
    platform::IniProfile otherProgram(dir.Path());
    ASSERT_TRUE(
        otherProgram.WritePrivateProfileString("Main Dock", "Number Of Items", "3", "quaylet.ini"));
    ASSERT_TRUE(ReloadsTo(3));
    // The dock's own write and the outside save together cost one read.
    EXPECT_EQ(profile.countReads, reads + 1);
}

// Another program holds the lock as the dock's first write comes, and saves
// by rename meanwhile: the write, made on that save, folds it in, and the
// dock shows it.
TEST_F(DockReload, AnOutsideSaveFoldedIntoTheFirstWriteIsShown) {
    StartDock("quaylet.ini", IniWith("", {",-1,/bin/one,,,,0,1~", ",-1,/bin/two,,,,0,1~"}));
    const std::string path = dir / "quaylet.ini";
    // Four items against the two at start: a count of 4, in the file or in the dock, can come only
    // from the other program's save.
    const std::string save = IniWith("", {",-1,/bin/one,,,,0,1~", ",-1,/bin/two,,,,0,1~",
                                          ",-1,/bin/three,,,,0,1~", ",-1,/bin/four,,,,0,1~"});
    // The child writes a byte once it holds the lock, and the parent reads it before sending its
    // command. Without this the dock could write before the lock is taken.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Opened after the fork, so the parent has no copy of this descriptor and the lock ends
        // when the child exits. The child leaves by _exit, which skips the clean-up of the
        // parent's test and Qt state it was forked with.
        const int lock = ::open((dir / ".quaylet.ini.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0 || ::write(ready[1], "1", 1) != 1)
            ::_exit(1);
        ::usleep(400'000);
        // The pause before this lets the dock's write arrive at the lock first; the pause after
        // the rename keeps the lock held a while longer with the new file already in place.
        test_support::WriteBytes(path + ".new", save);
        const bool renamed = ::rename((path + ".new").c_str(), path.c_str()) == 0;
        ::usleep(400'000);
        ::_exit(renamed ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    dock->SendMessage(ui::Message::Command(CommandId::kDropModeReplace));
    int status = -1;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_EQ(status, 0) << "the other program did not save";
    // The dock's write has to keep the other program's items: a count of 2 here would mean that it
    // wrote over the save.
    EXPECT_NE(test_support::ReadBytes(path).value().find("Number Of Items=4"), std::string::npos);
    EXPECT_TRUE(ReloadsTo(4)) << "the folded save is not shown";
}

TEST_F(DockReload, WaitsWhileADialogOrMenuIsOpen) {
    // open brings up the dialog or menu and runs whileOpen while it is showing, then closes it.
    struct OpenCase {
        const char* name;
        std::function<void(DockReload&, std::function<void()> whileOpen)> open;
    };
    const OpenCase cases[] = {
        {"the Preferences dialog",
         [](DockReload& t, std::function<void()> whileOpen) {
             // Arranged before the command is sent, because the dialog runs its own event loop and
             // SendMessage does not return until it is closed.
             dialogtest::WhenModal<QDialog>([whileOpen](QDialog* dialog) {
                 whileOpen();
                 dialog->reject();
             });
             t.dock->SendMessage(ui::Message::Command(CommandId::kPreferences));
         }},
        {"the main menu",
         [](DockReload& t, std::function<void()> whileOpen) {
             WhenPopup([whileOpen](QMenu* menu) {
                 whileOpen();
                 menu->close();
             });
             // No button size is set, so the default of 50 applies and (25, 25) is the middle of
             // the logo button.
             QTest::mouseClick(t.Window(), Qt::RightButton, Qt::NoModifier, QPoint(25, 25));
         }},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (dock)
            DestroyDock(std::exchange(dock, nullptr));
        StartDock("quaylet.ini", IniWith("", {",-1,/bin/one,,,,0,1~"}));
        const int reads = profile.countReads;
        // Shows that the callback ran; otherwise its checks could be skipped unnoticed.
        bool sawOpen = false;
        c.open(*this, [&] {
            sawOpen = true;
            SaveInPlace(dir / "quaylet.ini",
                        IniWith("", {",-1,/bin/one,,,,0,1~", ",-1,/bin/two,,,,0,1~"}));
            // The watch's events are read inside the dialog's own loop.
            QTest::qWait(300);
            EXPECT_EQ(dock->m_itemList.m_nItems, 1) << "reloaded under the open dialog";
            // The file is not even read while something is open, so the reload is put off as a
            // whole and not just its display.
            EXPECT_EQ(profile.countReads, reads);
        });
        EXPECT_TRUE(sawOpen);
        ASSERT_TRUE(ReloadsTo(2));
        // The change that waited is read once after closing.
        EXPECT_EQ(profile.countReads, reads + 1);
    }
}

// An editor part way through a save in place: another change of the file
// meanwhile is not read until the editor has closed it, or has kept it
// open for two seconds; its close is read again.
TEST_F(DockReload, AnInPlaceSaveIsReadOnceItsWriterClosesTheFile) {
    for (const bool keptOpen : {false, true}) {
        SCOPED_TRACE(keptOpen ? "kept open" : "closed soon");
        if (dock)
            DestroyDock(std::exchange(dock, nullptr));
        StartDock("quaylet.ini", IniWith("", {",-1,/bin/one,,,,0,1~"}));
        const int reads = profile.countReads;
        const std::string path = dir / "quaylet.ini";
        const std::string save = IniWith("", {",-1,/bin/one,,,,0,1~", ",-1,/bin/two,,,,0,1~"});
        // O_TRUNC empties the file at once, and the descriptor stays open for writing until the
        // close below.
        const int editor = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(editor, 0);
        // The text has 102 bytes and half of it ends after "Item #1", so a read now would find a
        // count of 2 but no complete item line.
        ASSERT_EQ(::write(editor, save.data(), save.size() / 2),
                  static_cast<ssize_t>(save.size() / 2));
        // Another program's change comes while the editor writes.
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        if (keptOpen) {
            // The limit lies well above the two seconds after which a file still open is read
            // anyway.
            ASSERT_TRUE(QTest::qWaitFor([&] { return profile.countReads > reads; }, 10000))
                << "a file kept open was never read";
        } else {
            // Long enough for the loop to see the change of mode, and well short of those two
            // seconds.
            QTest::qWait(300);
            EXPECT_EQ(profile.countReads, reads) << "read half written";
        }
        // Continues where the descriptor's position stands, so the two halves make up the whole
        // text.
        ASSERT_EQ(::write(editor, save.data() + save.size() / 2, save.size() - save.size() / 2),
                  static_cast<ssize_t>(save.size() - save.size() / 2));
        ::close(editor);
        ASSERT_TRUE(ReloadsTo(2));
    }
}

TEST_F(DockReload, SpoiltFileReadsAsDefaultsAndNothingIsWritten) {
    struct SpoilCase {
        const char* name;
        std::function<void(const std::string& path)> spoil;
    };
    const SpoilCase cases[] = {
        {"garbage",
         [](const std::string& path) {
             // The bytes are the same on each run: 7, 138, 13 and so on. As 131 is odd, every 256
             // of them in a row hold each byte value once, zero and newline included.
             std::string garbage;
             for (int i = 0; i < 4096; ++i)
                 garbage += static_cast<char>((i * 131 + 7) % 256);
             test_support::WriteBytes(path, garbage);
         }},
        {"emptied", [](const std::string& path) { test_support::WriteBytes(path, ""); }},
        {"a directory in its place",
         [](const std::string& path) {
             // mkdir fails while a file still has the name, so the file goes first.
             std::filesystem::remove(path);
             ::mkdir(path.c_str(), 0700);
         }},
    };
    for (const SpoilCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (dock)
            DestroyDock(std::exchange(dock, nullptr));
        std::filesystem::remove_all(dir / "quaylet.ini");
        // Each setting differs from its default (80 against 50, 1 against 0, replace against
        // parameters), and so does the number of items, so values left from before the reload
        // would show.
        StartDock("quaylet.ini", IniWith("Button Size=80\nDock Position=1\nDrop Files=0\n",
                                         {",-1,/bin/one,,,,0,1~", ",-1,/bin/two,,,,0,1~"}));
        const int writes = profile.writes;
        c.spoil(dir / "quaylet.ini");
        // Read after the spoiling and before the reload, to compare with what is there afterwards.
        const std::optional<std::string> spoilt = test_support::ReadBytes(dir / "quaylet.ini");
        // The defaults give one item with an empty program, and with the logo button a height of 2
        // * 50 = 100.
        ASSERT_TRUE(ReloadsTo(1));
        EXPECT_EQ(dock->m_prefs.m_nButtonSize, 50);
        EXPECT_EQ(dock->m_prefs.m_nDockPosition, 0);
        EXPECT_TRUE(dock->m_prefs.DropsAsParameters());
        EXPECT_EQ(dock->m_itemList.m_items[0]->m_strProgram, "");
        EXPECT_TRUE(QTest::qWaitFor([&] { return Height() == 2 * 50; }, 2000)) << Height();
        EXPECT_EQ(profile.writes, writes) << "a reload wrote";
        EXPECT_EQ(test_support::ReadBytes(dir / "quaylet.ini"), spoilt);
        std::filesystem::remove_all(dir / "quaylet.ini");
    }
}

} // namespace
} // namespace docktest
