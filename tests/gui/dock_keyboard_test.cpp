// The dock's keyboard on the offscreen platform, with real key events
// through the window system: the focus frame on the active dock, where Up,
// Down, Home and End move it as items come and go, Enter and Space starting
// as a click does, and Shift+F10 and the Menu key opening the focused
// button's menu at the button.

#include "dock_use_support.h"
#include "res/dialogs.h"

namespace docktest {
namespace {

constexpr char kLineA[] = ",-1,/bin/a,-a,/dir/a,/s/a.wav,0,1~";
constexpr char kLineB[] = ",-1,/bin/b,-b,/dir/b,,0,7~";
constexpr char kLineC[] = ",-1,/bin/c,-c,/dir/c,,0,1~";
constexpr char kSingleClick[] = "Double Click On Dock=0\nEnable Sound Support=1\n";

class DockKeyboard : public DockUse {
protected:
    CDockWnd& MakeActiveDock(const std::vector<std::string>& lines) {
        CDockWnd& dock = MakeDock(kSingleClick, lines);
        WidgetOf(dock)->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
        EXPECT_TRUE(dock.m_bActive);
        QTest::qWait(20);
        KeepPlainFace(dock);
        return dock;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window(), key, modifiers);
    }
    // Which buttons show the focus frame: where the frame's left side would
    // run, beside the icon, each face against a plain raised face.
    std::vector<bool> Framed(CDockWnd& dock) {
        const QImage shown = ScreenImageOf(dock);
        const qreal ratio = shown.devicePixelRatio();
        const auto column = [ratio](int button) {
            return QRect(QPoint(4, button * kSize + 4) * ratio, QSize(1, kSize - 8) * ratio);
        };
        std::vector<bool> framed;
        for (int button = 0; button <= dock.m_itemList.m_nItems; ++button)
            framed.push_back(shown.copy(column(button)) != m_plain.copy(column(1)));
        return framed;
    }
    // The dock with the focus on the logo: item 1's face is plain.
    void KeepPlainFace(CDockWnd& dock) { m_plain = ScreenImageOf(dock).copy(); }

private:
    QImage m_plain;
};

TEST_F(DockKeyboard, TheKeysMoveTheFocusFrameAndStopAtTheEndsAsItemsComeAndGo) {
    CDockWnd& dock = MakeActiveDock({kLineA, kLineB, kLineC});
    EXPECT_EQ(Framed(dock), std::vector<bool>({true, false, false, false}));
    struct Step {
        Qt::Key key;
        std::int16_t focus;
    };
    const Step steps[] = {{Qt::Key_Up, -1},  {Qt::Key_Down, 0}, {Qt::Key_Down, 1},
                          {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Home, -1},
                          {Qt::Key_End, 2},  {Qt::Key_Up, 1}};
    for (const Step& s : steps) {
        Key(s.key);
        ASSERT_EQ(dock.m_nFocusItem, s.focus) << "after key " << s.key;
        QTest::qWait(20);
        std::vector<bool> want(4, false);
        want[s.focus + 1] = true;
        EXPECT_EQ(Framed(dock), want) << "after key " << s.key;
    }
    // The frame goes with the activation, and comes back on the same button.
    WidgetOf(dock)->clearFocus();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(dock.m_bActive);
    QTest::qWait(20);
    EXPECT_EQ(Framed(dock), std::vector<bool>(4, false));
    WidgetOf(dock)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::qWait(20);
    EXPECT_EQ(Framed(dock), std::vector<bool>({false, false, true, false}));

    // The last item goes while the focus is on it: the focus is on the new
    // last one, and Down stays there.
    Key(Qt::Key_End);
    WhenPopup([](QMenu* menu) { Choose(menu, {"&Delete Item"}); });
    Click(Qt::RightButton, ButtonCentre(3));
    ASSERT_EQ(dock.m_itemList.m_nItems, 2);
    Key(Qt::Key_Down);
    EXPECT_EQ(dock.m_nFocusItem, 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(dock.m_nFocusItem, 0);
    // An appended item is reached by End.
    WhenPopup([](QMenu* menu) { Choose(menu, {"&Append Item"}); });
    Click(Qt::RightButton, ButtonCentre(1));
    ASSERT_EQ(dock.m_itemList.m_nItems, 3);
    Key(Qt::Key_End);
    EXPECT_EQ(dock.m_nFocusItem, 2);
    // A click moves the focus to the button it hit.
    Click(Qt::LeftButton, ButtonCentre(1));
    EXPECT_EQ(dock.m_nFocusItem, 0);
}

TEST_F(DockKeyboard, EnterAndSpaceStartAsAClickDoesAndTheLogoOpensRun) {
    CDockWnd& dock = MakeActiveDock({kLineA, kLineB});
    Click(Qt::LeftButton, ButtonCentre(1));
    const auto clicked = recorder.calls;
    ASSERT_EQ(clicked.size(), 2u);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        recorder.calls.clear();
        Key(key);
        ASSERT_EQ(recorder.calls.size(), clicked.size()) << key;
        for (std::size_t i = 0; i < clicked.size(); ++i) {
            EXPECT_EQ(recorder.calls[i].what, clicked[i].what);
            EXPECT_EQ(recorder.calls[i].text, clicked[i].text);
            EXPECT_EQ(recorder.calls[i].params, clicked[i].params);
            EXPECT_EQ(recorder.calls[i].number, clicked[i].number);
        }
    }
    // A held key starts once.
    recorder.calls.clear();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(WidgetOf(dock), &repeat);
    EXPECT_TRUE(recorder.calls.empty());

    // The pressed look through the prompt, as for a click.
    dock.m_itemList.m_items[1]->m_bPromptParams = 1;
    const QImage before = ScreenImageOf(dock);
    QImage during;
    CancelDialog(static_cast<int>(res::DialogId::kParams),
                 [&during, &dock](QDialog*) { during = ScreenImageOf(dock); });
    Key(Qt::Key_Down);
    QTest::qWait(20);
    const QImage focused = ScreenImageOf(dock);
    Key(Qt::Key_Space);
    ASSERT_FALSE(during.isNull());
    const qreal ratio = focused.devicePixelRatio();
    const QRect button(QPoint(0, 2 * kSize) * ratio, QSize(kSize, kSize) * ratio);
    EXPECT_NE(during.copy(button), focused.copy(button));
    EXPECT_NE(focused.copy(button), before.copy(button));

    int runs = 0;
    CancelDialog(static_cast<int>(res::DialogId::kRun), [&runs](QDialog*) { ++runs; });
    Key(Qt::Key_Home);
    Key(Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dock.m_nCurItem, -1);
}

TEST_F(DockKeyboard, ShiftF10AndTheMenuKeyOpenTheFocusedButtonsMenuAtIt) {
    CDockWnd& dock = MakeActiveDock({kLineA, kLineB});
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int button;
        QString first;
    };
    for (const Case& c : {Case{Qt::Key_F10, Qt::ShiftModifier, 2, "/bin/b"},
                          Case{Qt::Key_Menu, Qt::NoModifier, 1, "/bin/a"},
                          Case{Qt::Key_F10, Qt::ShiftModifier, 0, "&Preferences..."}}) {
        SCOPED_TRACE(c.button);
        Key(Qt::Key_Home);
        for (int i = 0; i < c.button; ++i)
            Key(Qt::Key_Down);
        QStringList seen;
        QPoint at;
        WhenPopup([&seen, &at](QMenu* menu) {
            seen = EntryTexts(menu);
            at = menu->geometry().topLeft();
            menu->close();
        });
        Key(c.key, c.modifiers);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.front(), c.first);
        const QPoint centre = WidgetOf(dock)->mapToGlobal(ButtonCentre(c.button));
        EXPECT_NEAR(at.y(), centre.y(), 2);
        EXPECT_EQ(dock.m_nCurItem, c.button - 1);
    }
    // F10 alone is no menu key.
    bool opened = false;
    WhenPopup([&opened](QMenu* menu) {
        opened = true;
        menu->close();
    });
    Key(Qt::Key_F10);
    QTest::qWait(50);
    EXPECT_FALSE(opened);
}

} // namespace
} // namespace docktest
