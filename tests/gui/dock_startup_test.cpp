// The dock window from start to end on the offscreen platform: what it
// reads, what it shows, where it stands, what it writes when it goes, and
// its exit command in both roles.

#include "dock_test_support.h"
#include "platform/session/session_linux.h"
#include "platform/session/session_profile.h"
#include "private_bus.h"
#include "res/menus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace docktest {
namespace {

using res::CommandId;

constexpr char kTooMany[] =
    "There are more items in the dock than will fit on the screen.  Some will not appear.";

// Builds COUNT items that all have the same LINE; a count of 2 gives Number Of Items=2, Item #1
// and Item #2.
std::string Items(int count, const std::string& line) {
    std::string text = "[Main Dock]\nNumber Of Items=" + std::to_string(count) + "\n";
    for (int i = 1; i <= count; ++i)
        text += "Item #" + std::to_string(i) + "=" + line + "\n";
    return text;
}

class DockStartup : public ::testing::Test {
protected:
    TempDir dir;
    TestServices services{dir};
};

TEST_F(DockStartup, WithoutAnyItemsShowsOnePlainButtonAndWritesNoItem) {
    // No file at all, a count of zero and a negative count have to end alike. The empty string
    // means that no file is written for that round.
    for (const char* file :
         {"", "[Main Dock]\nNumber Of Items=0\n", "[Main Dock]\nNumber Of Items=-3\n"}) {
        SCOPED_TRACE(file);
        if (*file)
            dir.Write("quaylet.ini", file);
        auto* dock = new CDockWnd(services.services);
        // The dock never stands without an item: it makes up one with no icon and no program,
        // which exists in memory only.
        ASSERT_EQ(dock->m_itemList.m_nItems, 1);
        const CDockItem& item = *dock->m_itemList.m_items[0];
        EXPECT_EQ(item.m_nIconIndex, -1);
        EXPECT_EQ(item.m_strProgram, "");
        EXPECT_FALSE(item.m_hIcon);
        EXPECT_EQ(services.icons.LiveHandles(), 0u);
        // Hidden, at the top of the right edge of the 800 pixels wide screen.
        QWidget* widget = WidgetOf(*dock);
        EXPECT_FALSE(widget->isVisible());
        // The left side is 800 - 50 = 750, and the logo button and the one item make a height of 2
        // * 50.
        EXPECT_EQ(widget->geometry(), QRect(750, 0, 50, 100));
        EXPECT_EQ(dock->m_menuMain.GetMenuString(CommandId::kExit, MF_BYCOMMAND), "E&xit Quaylet");
        // Read before the dock is destroyed, so it shows what starting alone has written.
        const std::string ini = dir.Read("quaylet.ini");
        EXPECT_EQ(ini.find("Item #1"), std::string::npos);
        DestroyDock(dock);
        EXPECT_TRUE(services.recorder.Calls("box").empty());
    }
}

TEST_F(DockStartup, ExtractsTheIconOfEachItemThatHasOne) {
    const std::string png = WriteIconFile(dir, "red.png", qRgb(255, 0, 0), 0);
    dir.Write("notes.txt", "not an icon\n");
    // The first two items name the same icon file and differ only in the index, so the index alone
    // decides whether an icon is extracted.
    dir.Write("quaylet.ini", "[Main Dock]\nNumber Of Items=3\n"
                             "Item #1=" +
                                 png +
                                 ",0,/bin/true,,,,0,1~\n"
                                 "Item #2=" +
                                 png +
                                 ",-1,/bin/true,,,,0,1~\n"
                                 "Item #3=" +
                                 dir / "notes.txt" + ",0,/bin/true,,,,0,1~\n");
    auto* dock = new CDockWnd(services.services);
    ASSERT_EQ(dock->m_itemList.m_nItems, 3);
    EXPECT_TRUE(dock->m_itemList.m_items[0]->m_hIcon);
    // Index -1 asks for no icon; a file that is no icon source gives none.
    EXPECT_EQ(dock->m_itemList.m_items[1]->m_hIcon.Get(), platform::kNoIcon);
    EXPECT_EQ(dock->m_itemList.m_items[2]->m_hIcon.Get(), platform::kNoIcon);
    // Only the first item holds a handle; the two that got no icon leave none behind.
    EXPECT_EQ(services.icons.LiveHandles(), 1u);
    EXPECT_EQ(WidgetOf(*dock)->geometry(), QRect(750, 0, 50, 200));
    DestroyDock(dock);
    // The items went with the window, and their icons with them.
    EXPECT_EQ(services.icons.LiveHandles(), 0u);
}

TEST_F(DockStartup, WarnsOnceBeforeShowingWhenItemsDoNotFit) {
    // At size 50 and offset 0 a screen H pixels high fits (H - 50) / 50
    // items below the logo button.
    const int fit = (QGuiApplication::primaryScreen()->geometry().height() - 50) / 50;
    struct Case {
        int items;
        std::size_t warnings;
    };
    // The exact fit, one item more, and far too many: the warning starts at the first item too
    // many, and its number does not grow with the surplus.
    for (const Case c : {Case{fit, 0}, Case{fit + 1, 1}, Case{50, 1}}) {
        SCOPED_TRACE(c.items);
        // The recorder serves all rounds, so the last round's warning would otherwise be counted
        // again.
        services.recorder.calls.clear();
        dir.Write("quaylet.ini", Items(c.items, ",-1,/bin/true,,,,0,1~"));
        auto* dock = new CDockWnd(services.services);
        dock->ShowWindow(SW_SHOWNORMAL);
        dock->UpdateWindow();
        // Counted after the window is shown and painted, so a second warning from either step
        // would be found.
        ASSERT_EQ(services.recorder.Calls("box").size(), c.warnings);
        if (c.warnings) {
            const auto call = services.recorder.Calls("box")[0];
            EXPECT_EQ(call.text, kTooMany);
            EXPECT_EQ(call.params, "Quaylet");
            EXPECT_EQ(call.number, static_cast<int>(platform::MB_OK));
            // The owner was still hidden when the box came up, so the warning belongs to
            // construction and not to showing.
            EXPECT_FALSE(call.ownerVisible);
        }
        // Every item stays, the lower ones below the screen edge.
        EXPECT_EQ(dock->m_itemList.m_nItems, c.items);
        EXPECT_EQ(WidgetOf(*dock)->height(), (c.items + 1) * 50);
        DestroyDock(dock);
    }
}

TEST_F(DockStartup, ShutdownWritesEveryPreference) {
    auto* dock = new CDockWnd(services.services);
    // Starting writes no preferences, so the section found below comes from the shutdown.
    EXPECT_EQ(dir.Read("quaylet.ini").find("[Preferences]"), std::string::npos);
    DestroyDock(dock);
    const std::string ini = dir.Read("quaylet.ini");
    // No file set any of these, so they are the defaults, written out in full even though the user
    // changed nothing.
    for (const char* line :
         {"[Preferences]", "Double Click On Dock=1", "Keep Dock In Front=0", "Drop Files=1",
          "Prompt Upon Exiting Windows=1", "Enable Sound Support=1", "Dock Position=0",
          "Dock Offset=0", "Button Size=50", "INI Version=4.0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST_F(DockStartup, StandsAtItsEdgeAndOffsetOneButtonWide) {
    struct Case {
        int position, offset, size;
        QRect rect;
    };
    // Position 0 is the right edge and 1 the left; the offset is the top. Size 40 at the right
    // gives x = 800 - 40 = 760 and a height of 80 for two buttons, and size 80 gives x = 720 and a
    // height of 160.
    for (const Case c : {Case{0, 0, 40, {760, 0, 40, 80}}, Case{1, 100, 50, {0, 100, 50, 100}},
                         Case{0, 30, 80, {720, 30, 80, 160}},
                         // Another position leaves the window where it was made.
                         Case{2, 100, 50, {750, 0, 50, 100}}}) {
        // One number names both values: 1050 is position 1 with size 50.
        SCOPED_TRACE(c.position * 1000 + c.size);
        dir.Write("quaylet.ini", "[Preferences]\nDock Position=" + std::to_string(c.position) +
                                     "\nDock Offset=" + std::to_string(c.offset) +
                                     "\nButton Size=" + std::to_string(c.size) + "\n");
        auto* dock = new CDockWnd(services.services);
        EXPECT_EQ(WidgetOf(*dock)->geometry(), c.rect);
        // Narrower than an ordinary window may be, through WM_GETMINMAXINFO.
        EXPECT_EQ(WidgetOf(*dock)->minimumWidth(), c.size);
        DestroyDock(dock);
    }
}

TEST_F(DockStartup, ADisplayChangePutsTheDockBackAtItsEdge) {
    auto* dock = new CDockWnd(services.services);
    dock->ShowWindow(SW_SHOWNORMAL);
    // The window is moved by hand and the offset changed in memory without placing the dock again,
    // so only the message can bring it to (750, 40).
    WidgetOf(*dock)->move(300, 300);
    dock->m_prefs.m_nDockOffset = 40;
    dock->SendMessage(ui::Message(WM_DISPLAYCHANGE));
    EXPECT_EQ(WidgetOf(*dock)->geometry(), QRect(750, 40, 50, 100));
    DestroyDock(dock);
}

TEST_F(DockStartup, KeepInFrontSwitchesAtRunTimeWithoutHidingTheWindow) {
    auto* dock = new CDockWnd(services.services);
    dock->ShowWindow(SW_SHOWNORMAL);
    QWidget* widget = WidgetOf(*dock);
    // Changing the window flags of a Qt widget hides it and may give it a new native window. The
    // id is kept to show that switching does neither.
    const WId id = widget->winId();
    auto above = [&] { return (dock->GetExStyle() & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(above());
    // Only the value 1 keeps the dock in front. The 2 follows a 0 and precedes a 1, so the last
    // step also proves that the switch works again after an unknown value.
    for (std::int16_t keep : {1, 0, 2, 1}) {
        dock->m_prefs.m_bKeepInFront = keep;
        dock->PositionDock();
        EXPECT_EQ(above(), keep == 1) << keep;
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->winId(), id);
    }
    DestroyDock(dock);
}

// The mark shows what a drop does: every value but 0 drops as parameters.
TEST_F(DockStartup, DropModeChecksFollowThePreference) {
    struct Case {
        int mode;
        unsigned replace, params;
    };
    // One of the two marks is set and the other clear in each case. The values 2 and -1 are no
    // regular settings but fall on the side of parameters.
    for (const Case c : {Case{1, MF_UNCHECKED, MF_CHECKED}, Case{0, MF_CHECKED, MF_UNCHECKED},
                         Case{2, MF_UNCHECKED, MF_CHECKED}, Case{-1, MF_UNCHECKED, MF_CHECKED}}) {
        // The marks are read straight after construction, so the file has to hold the mode before
        // the dock is made.
        dir.Write("quaylet.ini", "[Preferences]\nDrop Files=" + std::to_string(c.mode) + "\n");
        auto* dock = new CDockWnd(services.services);
        EXPECT_EQ(dock->m_menuMain.GetMenuState(CommandId::kDropModeReplace, MF_BYCOMMAND),
                  c.replace)
            << c.mode;
        EXPECT_EQ(dock->m_menuMain.GetMenuState(CommandId::kDropModeParams, MF_BYCOMMAND), c.params)
            << c.mode;
        DestroyDock(dock);
    }
}

TEST_F(DockStartup, AnswersDdeWithZeroAndNothingElse) {
    auto* dock = new CDockWnd(services.services);
    for (WindowMessage kind : {WM_DDE_INITIATE, WM_DDE_EXECUTE}) {
        ui::Message message(kind);
        // A value other than zero, so an answer of 0 cannot be the message's own data handed back.
        message.ddeData = 0x12345;
        EXPECT_EQ(dock->SendMessage(message), 0);
    }
    EXPECT_TRUE(dock->IsWindowVisible() == false);
    // The three checks cover the ways in which a command in the message could show itself: a box,
    // a start, or a start through winexec.
    EXPECT_TRUE(services.recorder.Calls("box").empty());
    EXPECT_TRUE(services.recorder.Calls("start").empty());
    EXPECT_TRUE(services.recorder.Calls("winexec").empty());
    DestroyDock(dock);
}

// The exit command: outside the shell role it closes the dock; in it, it
// ends the session after the confirmation that a prompt flag of 1 asks.
class DockExit : public DockStartup {};

TEST_F(DockExit, OutsideTheShellRoleClosesTheDock) {
    // Another program is named as the shell, so the dock is an ordinary program and its exit item
    // says so.
    dir.Write("system.ini", "[boot]\nshell=progman.exe\n");
    auto* dock = new CDockWnd(services.services);
    EXPECT_EQ(dock->m_menuMain.GetMenuString(CommandId::kExit, MF_BYCOMMAND), "E&xit Quaylet");
    dock->SendMessage(ui::Message::Command(CommandId::kExit));
    // Closing leaves the deletion to a deferred event, and no event loop runs here to deliver it.
    // After this line DOCK points to a deleted object, which is why the test does not call
    // DestroyDock.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(services.session.exits, 0);
    EXPECT_TRUE(services.recorder.Calls("box").empty());
    // The dock is gone: its preferences were written on the way out.
    EXPECT_NE(dir.Read("quaylet.ini").find("Button Size=50"), std::string::npos);
}

TEST_F(DockExit, InTheShellRoleEndsTheSessionAsThePromptFlagSays) {
    struct Case {
        const char* prompt;
        int answer;
        std::size_t boxes;
        int exits;
        // A session manager that refuses says why itself: no box of ours.
        platform::ExitResult result = platform::ExitResult::kEnding;
    };
    // The prompt is asked only for the value 1. With 0 and 2 the answer is set to cancel, and the
    // session still ends, which shows that no answer was sought. In the last case the request is
    // counted although it was refused.
    for (const Case c : {Case{"1", platform::IDOK, 1, 1}, Case{"1", platform::IDCANCEL, 1, 0},
                         Case{"0", platform::IDCANCEL, 0, 1}, Case{"2", platform::IDCANCEL, 0, 1},
                         Case{"1", platform::IDOK, 1, 1, platform::ExitResult::kRefused}}) {
        SCOPED_TRACE(std::string(c.prompt) + " " + std::to_string(c.answer));
        // Each case has its own directory and recorder, so the counts start from zero and no
        // preferences are left over from the dock before.
        TempDir shellDir;
        TestServices shellServices(shellDir);
        // The shell is named by a full DOS path in capitals, and the dock still has to recognize
        // itself in it.
        shellDir.Write("system.ini", "[boot]\nshell=C:\\TOOLS\\QUAYLET.EXE\n");
        shellDir.Write("quaylet.ini", std::string("[Preferences]\nPrompt Upon Exiting Windows=") +
                                          c.prompt + "\n");
        // Set before the command is sent, because the box is answered while SendMessage is still
        // running.
        shellServices.recorder.boxAnswer = c.answer;
        shellServices.session.result = c.result;
        auto* dock = new CDockWnd(shellServices.services);
        EXPECT_EQ(dock->m_menuMain.GetMenuString(CommandId::kExit, MF_BYCOMMAND), "E&xit Windows");
        dock->SendMessage(ui::Message::Command(CommandId::kExit));
        ASSERT_EQ(shellServices.recorder.Calls("box").size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(shellServices.recorder.Calls("box")[0].text,
                      "This will end your Windows session.");
            EXPECT_EQ(shellServices.recorder.Calls("box")[0].params, "Exit Windows");
            EXPECT_EQ(shellServices.recorder.Calls("box")[0].number, 0x1041);
        }
        EXPECT_EQ(shellServices.session.exits, c.exits);
        // The dock goes on either way.
        EXPECT_NE(dock->GetSafeHwnd(), nullptr);
        DestroyDock(dock);
    }
}

TEST_F(DockExit, InTheShellRoleSaysSoWhenNoSessionManagerAnswers) {
    // The real session service, over a bus of the test's own with no one on
    // it, then over no bus at all.
    ::unsetenv("QUAYLET_SESSION");
    const char* oldAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A copy, because the text that getenv points to may not survive the setenv calls below. The
    // pointer itself is used afterwards only to tell an unset variable from a set one.
    const std::string restore = oldAddress ? oldAddress : "";
    test_support::PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    dir.Write("system.ini", "[boot]\nshell=quaylet.exe\n");
    dir.Write("quaylet.ini", "[Preferences]\nPrompt Upon Exiting Windows=1\n");
    platform::LinuxSession session;
    const platform::Services& s = services.services;
    // Everything but the session is still the test's own, so the boxes go to the recorder and none
    // has to be answered by hand.
    platform::Services real{s.profile, s.icons, s.shell,       s.sound,  s.messageBoxes,
                            session,   s.help,  s.fileChooser, s.screen, s.fileWatcher};
    auto* dock = new CDockWnd(real);
    // The same dock and the same session object meet both addresses, so the address has to be
    // looked up at each exit and not remembered from the first.
    for (const std::string& address : {bus.Address(), std::string("unix:path=/nonexistent/bus")}) {
        SCOPED_TRACE(address);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        services.recorder.calls.clear();
        dock->SendMessage(ui::Message::Command(CommandId::kExit));
        // The first box is the confirmation, the second the report that nobody took the request.
        ASSERT_EQ(services.recorder.Calls("box").size(), 2u);
        EXPECT_EQ(services.recorder.Calls("box")[1].text,
                  "No session manager answered; close the session from your desktop.");
        EXPECT_EQ(services.recorder.Calls("box")[1].params, "Exit Windows");
        EXPECT_EQ(services.recorder.Calls("box")[1].number,
                  static_cast<int>(platform::MB_OK | platform::MB_ICONEXCLAMATION));
    }
    // An unset variable is put back as unset and not as empty, which would be a different state
    // for the tests that follow in this process.
    if (oldAddress)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", restore.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_NE(dock->GetSafeHwnd(), nullptr);
    DestroyDock(dock);
}

TEST_F(DockExit, TheSessionProgramIsTheShellAndStartsItsLists) {
    // As the session program the dock reads its profile through the session
    // layer, which names the dock as the shell.
    services.session.sessionProgram = true;
    // No system.ini is written in this test, so the exit text below can only come from this
    // layer's answer about the shell.
    platform::SessionProfile sessionProfile(services.profile, true);
    const platform::Services& s = services.services;
    platform::Services inSession{sessionProfile, s.icons, s.shell,       s.sound,  s.messageBoxes,
                                 s.session,      s.help,  s.fileChooser, s.screen, s.fileWatcher};
    // The load entry starts its programs minimized and the run entry starts them normally. Blanks
    // separate the programs of one entry, so these two lines make three starts.
    dir.Write("win.ini", "[windows]\nload=a.exe\nrun=b.exe c.exe\n");
    auto* dock = new CDockWnd(inSession);
    EXPECT_EQ(dock->m_menuMain.GetMenuString(CommandId::kExit, MF_BYCOMMAND), "E&xit Windows");
    // The lists are worked through during construction; no event loop has run by this point.
    const auto starts = services.recorder.Calls("start");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].text, "a.exe");
    EXPECT_EQ(starts[0].number, platform::SW_SHOWMINIMIZED);
    // The last of the three: load comes before run, and each entry keeps its own order.
    EXPECT_EQ(starts[2].text, "c.exe");
    EXPECT_EQ(starts[2].number, platform::SW_SHOWNORMAL);
    DestroyDock(dock);
}

// The menus as res/'s tables build them, and the popup delivering its
// chosen command to the owner's message map.
TEST(DockMenus, AreBuiltFromTheTables) {
    CMenu main;
    ASSERT_TRUE(main.LoadMenu("MainMenu"));
    // The loaded menu is only the bar; the commands stand in its first submenu, which is also what
    // the dock pops up.
    CMenu* popup = main.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // An empty text stands for a separator, and "&&" is a single visible ampersand. Separators and
    // submenus count as items, so the positions run from 0 to 7.
    const std::vector<std::string> texts = {
        "&Preferences...", "&Drag && Drop Mode", "", "&Run...", "", "E&xit Quaylet", "", "&Help"};
    ASSERT_EQ(popup->GetMenuItemCount(), static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(popup->GetMenuString(static_cast<unsigned>(i), MF_BYPOSITION), texts[i]) << i;
    EXPECT_EQ(popup->GetMenuState(2u, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(popup->GetSubMenu(7)->GetMenuString(CommandId::kAbout, MF_BYCOMMAND),
              "&About Quaylet...");
    // Nothing starts checked; a check mark reports the state it replaces.
    EXPECT_EQ(main.CheckMenuItem(CommandId::kDropModeParams, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(main.CheckMenuItem(CommandId::kDropModeParams, MF_UNCHECKED), MF_CHECKED);
    // The command belongs to the other menu, and a missing item has to be told apart from an
    // unchecked one.
    EXPECT_EQ(main.CheckMenuItem(CommandId::kStartItem, MF_CHECKED), kMenuItemMissing);

    CMenu item;
    ASSERT_TRUE(item.LoadMenu("itemmenu"));
    // The table leaves this text empty; it is filled in afterwards through ModifyMenu, as the next
    // lines do.
    EXPECT_EQ(item.GetMenuString(CommandId::kStartItem, MF_BYCOMMAND), "");
    EXPECT_TRUE(item.ModifyMenu(CommandId::kStartItem, MF_BYCOMMAND | MF_STRING,
                                CommandId::kStartItem, "/usr/bin/R&D tool"));
    // The menu keeps the text exactly as given, with the ampersand of "R&D" neither doubled nor
    // removed.
    EXPECT_EQ(item.GetMenuString(CommandId::kStartItem, MF_BYCOMMAND), "/usr/bin/R&D tool");
    EXPECT_EQ(item.GetSubMenu(0)->GetMenuString(8u, MF_BYPOSITION), "&Help");

    CMenu unknown;
    // A failed load leaves the menu empty but usable: asking for its count gives 0.
    EXPECT_FALSE(unknown.LoadMenu("NoSuchMenu"));
    EXPECT_EQ(unknown.GetMenuItemCount(), 0);
}

TEST_F(DockStartup, APopupSendsTheChosenCommandToTheDock) {
    auto* dock = new CDockWnd(services.services);
    dock->ShowWindow(SW_SHOWNORMAL);
    // "E&xit Quaylet": its mnemonic chooses it, and the dock closes.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_X);
    });
    // True means that a command was chosen. The dock is the owner that receives it, and it closes
    // as if the command had been sent directly.
    EXPECT_TRUE(dock->m_menuMain.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 700, 10, dock));
    // Carries out the dock's deferred deletion. The preferences found in the file then show that
    // the dock went through its ordinary shutdown, and DOCK must not be used any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(dir.Read("quaylet.ini").find("[Preferences]"), std::string::npos);
}

} // namespace
} // namespace docktest
