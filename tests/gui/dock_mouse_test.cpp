// The dock's mouse buttons on the offscreen platform, with real mouse input
// through the window system: the left button in each click mode, presses
// and releases on different buttons or off the dock, the item menu's first
// entry, and the middle button.

#include "dock_use_support.h"
#include "res/dialogs.h"

#include <QLineEdit>

namespace docktest {
namespace {

constexpr char kLineA[] = ",-1,/bin/a,-a,/dir/a,/s/a.wav,0,1~";
constexpr char kLineB[] = ",-1,/bin/b,-b,/dir/b,,0,7~";
constexpr char kLineC[] = ",-1,/opt/R&D/c,-c,/dir/c,,0,1~";

std::string Mode(int doubleClick) {
    return "Double Click On Dock=" + std::to_string(doubleClick) + "\nEnable Sound Support=1\n";
}

class DockMouse : public DockUse {};

// In every mode: how many starts of item A and Run dialogs a single click
// and a double click on item A and on the logo button give.
TEST_F(DockMouse, TheLeftButtonActsByTheClickMode) {
    struct Case {
        int mode;
        int startsPerClick, startsPerDoubleClick;
    };
    for (const Case c : {Case{0, 1, 2}, Case{1, 0, 1}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.mode);
        CDockWnd& dock = MakeDock(Mode(c.mode), {kLineA, kLineB});
        Click(Qt::LeftButton, ButtonCentre(1));
        const auto afterClick = recorder.Calls("start");
        ASSERT_EQ(int(afterClick.size()), c.startsPerClick);
        DoubleClick(ButtonCentre(1));
        const auto starts = recorder.Calls("start");
        ASSERT_EQ(int(starts.size()), c.startsPerClick + c.startsPerDoubleClick);
        for (const auto& start : starts) {
            EXPECT_EQ(start.text, "/bin/a");
            EXPECT_EQ(start.params, "-a");
            EXPECT_EQ(start.dir, "/dir/a");
            EXPECT_EQ(start.number, 1);
            EXPECT_EQ(start.owner, dock.GetSafeHwnd());
        }
        // The sound before each start, asynchronous and without default.
        EXPECT_EQ(recorder.Calls("sound").size(), starts.size());
        if (!starts.empty()) {
            EXPECT_EQ(recorder.calls[0].what, "sound");
            EXPECT_EQ(recorder.calls[0].text, "/s/a.wav");
            EXPECT_EQ(recorder.calls[0].number, 3);
        }
        EXPECT_EQ(dock.m_nCurItem, 0);

        // The logo button opens the Run dialog where the item would start.
        int runs = 0;
        const int expectedRuns = (c.startsPerClick + c.startsPerDoubleClick) ? 1 : 0;
        for (int i = 0; i < expectedRuns; ++i)
            CancelDialog(static_cast<int>(res::DialogId::kRun), [&runs](QDialog*) { ++runs; });
        if (c.mode == 0)
            Click(Qt::LeftButton, ButtonCentre(0));
        else
            DoubleClick(ButtonCentre(0));
        QTest::qWait(50);
        EXPECT_EQ(runs, expectedRuns);
        EXPECT_EQ(dock.m_nCurItem, -1);
        EXPECT_EQ(recorder.Calls("start").size(), starts.size());
    }
}

TEST_F(DockMouse, TheSoundPlaysOnlyWhenSwitchedOnWithExactlyOneAndTheItemHasOne) {
    CDockWnd& dock = MakeDock(Mode(0), {kLineA, kLineB});
    for (const std::int16_t enabled : {0, 1, 2}) {
        dock.m_prefs.m_bSoundEnabled = enabled;
        for (int button : {1, 2}) {
            recorder.calls.clear();
            Click(Qt::LeftButton, ButtonCentre(button));
            const bool sound = enabled == 1 && button == 1;
            ASSERT_EQ(recorder.calls.size(), sound ? 2u : 1u) << enabled << " " << button;
            EXPECT_EQ(recorder.calls.back().what, "start");
        }
    }
}

TEST_F(DockMouse, TheReleaseDecidesWhichItemStartsAndOffTheDockNothingDoes) {
    CDockWnd& dock = MakeDock(Mode(0), {kLineA, kLineB, kLineC});
    // Press on the first item, release on the second: the second starts.
    Press(Qt::LeftButton, ButtonCentre(1));
    QTest::mouseMove(Window(), ButtonCentre(2));
    Release(Qt::LeftButton, ButtonCentre(2));
    auto starts = recorder.Calls("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].text, "/bin/b");
    EXPECT_EQ(starts[0].number, 7);

    // Released beside the dock, above it and below it, and on the first
    // pixel past its right and bottom edges: the grabbed mouse still reports
    // the release, and nothing starts.
    for (const QPoint off :
         {QPoint(-20, 75), QPoint(kSize + 5, 75), QPoint(25, -10), QPoint(25, 4 * kSize + 3),
          QPoint(kSize, 75), QPoint(25, 4 * kSize), QPoint(-1, 75), QPoint(25, -1)}) {
        recorder.calls.clear();
        Press(Qt::LeftButton, ButtonCentre(3));
        QTest::mouseMove(Window(), off);
        Release(Qt::LeftButton, off);
        EXPECT_TRUE(recorder.calls.empty()) << off.x() << "," << off.y();
        EXPECT_EQ(dock.m_nCurItem, 2);
    }
}

TEST_F(DockMouse, TheItemMenuStartsWithTheItemsProgramAndStartsIt) {
    CDockWnd& dock = MakeDock(Mode(1), {kLineA, kLineB, kLineC});
    for (int item : {2, 0}) {
        QStringList seen;
        WhenPopup([&seen](QMenu* menu) {
            seen = EntryTexts(menu);
            menu->close();
        });
        Click(Qt::RightButton, ButtonCentre(item + 1));
        ASSERT_FALSE(seen.isEmpty());
        const std::string program = dock.m_itemList.m_items[item]->m_strProgram;
        EXPECT_EQ(seen.front().toStdString(), program);
        EXPECT_EQ(seen.mid(1), QStringList({"&Edit Item...", "&Append Item", "&Insert Item",
                                            "&Delete Item", "&Help"}));
    }
    // Exactly as stored: an "&" in it marks a mnemonic, as in any entry.
    WhenPopup([](QMenu* menu) { Choose(menu, {"/opt/R&D/c"}); });
    Click(Qt::RightButton, ButtonCentre(3));
    const auto starts = recorder.Calls("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].text, "/opt/R&D/c");
    EXPECT_EQ(starts[0].params, "-c");

    // The logo button's menu is the main menu; the item menu keeps its text.
    QStringList main;
    WhenPopup([&main](QMenu* menu) {
        main = EntryTexts(menu);
        menu->close();
    });
    Click(Qt::RightButton, ButtonCentre(0));
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(main.front(), "&Preferences...");
    EXPECT_EQ(dock.m_menuItem.GetMenuString(res::CommandId::kStartItem, MF_BYCOMMAND),
              "/opt/R&D/c");
}

TEST_F(DockMouse, TheItemMenusStartDrawsThePressedButtonUntilTheStartIsOver) {
    CDockWnd& dock = MakeDock(Mode(1), {kLineA, kLineB});
    dock.m_itemList.m_items[1]->m_bPromptParams = 1;
    // The right click takes the focus frame to the button.
    dock.m_nFocusItem = 1;
    dock.UpdateWindow();
    const QImage raised = ScreenImageOf(dock);
    QImage during;
    CancelDialog(static_cast<int>(res::DialogId::kParams),
                 [&during, &dock](QDialog*) { during = ScreenImageOf(dock); });
    WhenPopup([](QMenu* menu) { Choose(menu, {"/bin/b"}); });
    Click(Qt::RightButton, ButtonCentre(2));
    ASSERT_FALSE(during.isNull());
    // Pressed while the prompt is open, the other buttons as they were.
    const QRect button(0, 2 * kSize, kSize, kSize);
    EXPECT_NE(during.copy(button), raised.copy(button));
    EXPECT_EQ(during.copy(0, 0, kSize, 2 * kSize), raised.copy(0, 0, kSize, 2 * kSize));
    // Cancel starts nothing and plays nothing; the next paint raises it.
    EXPECT_TRUE(recorder.calls.empty());
    WidgetOf(dock)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    dock.UpdateWindow();
    EXPECT_EQ(ScreenImageOf(dock), raised);
}

TEST_F(DockMouse, TheMiddleButtonEditsAnItemAndDoesNothingOnTheLogo) {
    // Also when the left button does nothing.
    CDockWnd& dock = MakeDock(Mode(2), {kLineA, kLineB});
    Click(Qt::MiddleButton, ButtonCentre(0));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dock.m_nCurItem, -1);
    EXPECT_TRUE(recorder.calls.empty());

    std::string program;
    CancelDialog(static_cast<int>(res::DialogId::kEditItem), [&program](QDialog* dialog) {
        program =
            dialogtest::Control<QLineEdit>(dialog, res::kEditItemProgram)->text().toStdString();
    });
    Click(Qt::MiddleButton, ButtonCentre(2));
    EXPECT_EQ(program, "/bin/b");
    EXPECT_EQ(dock.m_nCurItem, 1);
}

} // namespace
} // namespace docktest
