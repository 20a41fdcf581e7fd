// The dock's buttons as assistive technology sees them, through Qt's
// accessibility interfaces on the offscreen platform: one push button per
// button named after its program (the logo "Run"), at the button's place on
// screen; what it reads after an edit, an append and a delete; and the press
// action, which starts the item as the item menu does, whatever the click
// mode, and opens Run on the logo. The announcements of changes and of the
// focus moving on the keys need Qt's
// accessibility active, as it is only with an accessibility bus: the
// *Announce* cases run under with_atspi.sh.

#include "dock_use_support.h"
#include "res/dialogs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <gmock/gmock.h>
#include <utility>

namespace docktest {
namespace {

constexpr char kLineA[] = ",-1,/bin/a,-a,/dir/a,,0,1~";
constexpr char kLineB[] = ",-1,/opt/R&D/b,-b,/dir/b,,0,1~";
// The left button does nothing in this mode: only the press can start.
constexpr char kNoClicks[] = "Double Click On Dock=2\n";

class DockAccessibility : public DockUse {
protected:
    QAccessibleInterface* DockInterface(CDockWnd& dock) {
        return QAccessible::queryAccessibleInterface(WidgetOf(dock));
    }
    QStringList Names(CDockWnd& dock) {
        QStringList names;
        QAccessibleInterface* frame = DockInterface(dock);
        for (int i = 0; i < frame->childCount(); ++i)
            names << frame->child(i)->text(QAccessible::Name);
        return names;
    }
    void FromMenu(int button, const QStringList& path) {
        WhenPopup([path](QMenu* menu) { Choose(menu, path); });
        Click(Qt::RightButton, ButtonCentre(button));
    }
    void Press(CDockWnd& dock, int button) {
        QAccessibleInterface* child = DockInterface(dock)->child(button);
        ASSERT_NE(child, nullptr);
        child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(50);
    }
};

TEST_F(DockAccessibility, EachButtonIsAPushButtonNamedAfterItsProgramAtItsPlace) {
    CDockWnd& dock = MakeDock(kNoClicks, {kLineA, kLineB, ",-1,,,,,0,1~"});
    QAccessibleInterface* frame = DockInterface(dock);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    ASSERT_EQ(frame->childCount(), 4);
    EXPECT_EQ(Names(dock), QStringList({"Run", "/bin/a", "/opt/R&D/b", ""}));
    const QPoint origin = WidgetOf(dock)->mapToGlobal(QPoint(0, 0));
    for (int i = 0; i < frame->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* button = frame->child(i);
        EXPECT_EQ(button->role(), QAccessible::PushButton);
        const QRect place(origin + QPoint(0, i * kSize), QSize(kSize, kSize));
        EXPECT_EQ(button->rect(), place);
        EXPECT_EQ(button->parent(), frame);
        EXPECT_EQ(frame->indexOfChild(button), i);
        EXPECT_EQ(frame->childAt(place.center().x(), place.center().y()), button);
        EXPECT_FALSE(button->state().invisible);
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_EQ(button->actionInterface()->actionNames(),
                  QStringList({QAccessibleActionInterface::pressAction()}));
    }
    EXPECT_EQ(frame->child(4), nullptr);
}

TEST_F(DockAccessibility, AnEditAnAppendAndADeleteAreReadAtOnce) {
    CDockWnd& dock = MakeDock(kNoClicks, {kLineA, kLineB});
    ASSERT_EQ(Names(dock).size(), 3);

    dialogtest::WhenModal<QDialog>([](QDialog* dialog) {
        dialogtest::Control<QLineEdit>(dialog, res::kEditItemProgram)->setText("/bin/new");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    FromMenu(2, {"&Edit Item..."});
    EXPECT_EQ(Names(dock), QStringList({"Run", "/bin/a", "/bin/new"}));

    FromMenu(1, {"&Append Item"});
    EXPECT_EQ(Names(dock), QStringList({"Run", "/bin/a", "/bin/new", ""}));

    // Deleting the first item moves the names up and takes the last button.
    FromMenu(1, {"&Delete Item"});
    EXPECT_EQ(Names(dock), QStringList({"Run", "/bin/new", ""}));
    EXPECT_EQ(DockInterface(dock)->childCount(), 3);
    EXPECT_EQ(DockInterface(dock)->child(3), nullptr);
}

TEST_F(DockAccessibility, PressStartsTheItemAsItsMenuEntryDoesAndTheLogoOpensRun) {
    CDockWnd& dock = MakeDock(kNoClicks, {kLineA, kLineB});
    Press(dock, 2);
    const auto starts = recorder.Calls("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].text, "/opt/R&D/b");
    EXPECT_EQ(starts[0].params, "-b");
    EXPECT_EQ(starts[0].dir, "/dir/b");
    EXPECT_EQ(dock.m_nCurItem, 1);

    int runs = 0;
    CancelDialog(static_cast<int>(res::DialogId::kRun), [&runs](QDialog*) { ++runs; });
    Press(dock, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dock.m_nCurItem, -1);
    EXPECT_EQ(recorder.Calls("start").size(), 1u);
}

// One announcement about child INDEX of the window interface FRAME.
struct Announced {
    QAccessible::Event type;
    int index;
    QString name;
    const QAccessibleInterface* frame;
};
std::vector<Announced> g_announced;

void PrintTo(const Announced& a, std::ostream* out) {
    *out << "event " << a.type << " of child " << a.index << " named " << a.name.toStdString();
}

void RecordUpdate(QAccessibleEvent* event) {
    int index = event->child();
    QString name;
    const QAccessibleInterface* frame = nullptr;
    if (index >= 0) {
        frame = QAccessible::queryAccessibleInterface(event->object());
    } else {
        QAccessibleInterface* button = event->accessibleInterface();
        frame = button ? button->parent() : nullptr;
        index = frame ? frame->indexOfChild(button) : -1;
        name = button ? button->text(QAccessible::Name) : QString();
    }
    g_announced.push_back({event->type(), index, name, frame});
}

class DockAccessibilityAnnounce : public DockAccessibility {
protected:
    DockAccessibilityAnnounce() {
        QAccessible::installUpdateHandler(RecordUpdate);
        // The bridge comes up once the accessibility bus answers.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
    }
    ~DockAccessibilityAnnounce() override {
        CloseDock();
        QAccessible::installUpdateHandler(nullptr);
    }

    // What was announced of DOCK's buttons since the last call.
    std::vector<Announced> Take(CDockWnd& dock) {
        std::vector<Announced> seen;
        for (const Announced& a : std::exchange(g_announced, {}))
            if (a.frame == DockInterface(dock) && a.index >= 0)
                seen.push_back(a);
        return seen;
    }
};

MATCHER_P3(Is, type, index, name, "") {
    return arg.type == type && arg.index == index && arg.name == name;
}

TEST_F(DockAccessibilityAnnounce, AnEditAnAppendAndADeleteAnnounceWhatChanged) {
    ASSERT_TRUE(QAccessible::isActive());
    CDockWnd& dock = MakeDock(kNoClicks, {kLineA, kLineB});
    ASSERT_EQ(Names(dock).size(), 3);
    Take(dock);

    dialogtest::WhenModal<QDialog>([](QDialog* dialog) {
        dialogtest::Control<QLineEdit>(dialog, res::kEditItemProgram)->setText("/bin/new");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    FromMenu(2, {"&Edit Item..."});
    EXPECT_THAT(Take(dock), ::testing::ElementsAre(Is(QAccessible::NameChanged, 2, "/bin/new")));

    FromMenu(1, {"&Append Item"});
    EXPECT_THAT(Take(dock), ::testing::ElementsAre(Is(QAccessible::ObjectCreated, 3, "")));

    // The names move up and the last button goes.
    ASSERT_EQ(Names(dock).size(), 4);
    FromMenu(1, {"&Delete Item"});
    EXPECT_THAT(Take(dock),
                ::testing::UnorderedElementsAre(Is(QAccessible::ObjectDestroyed, 3, ""),
                                                Is(QAccessible::NameChanged, 1, "/bin/new"),
                                                Is(QAccessible::NameChanged, 2, "")));
    EXPECT_EQ(Names(dock), QStringList({"Run", "/bin/new", ""}));
}

TEST_F(DockAccessibilityAnnounce, TheFocusMovingOnTheKeysIsAnnouncedOnEachButton) {
    ASSERT_TRUE(QAccessible::isActive());
    CDockWnd& dock = MakeDock(kNoClicks, {kLineA, kLineB});
    WidgetOf(dock)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    EXPECT_THAT(Take(dock), ::testing::Contains(Is(QAccessible::Focus, 0, "Run")));
    for (const auto& [key, button, name] :
         {std::tuple{Qt::Key_Down, 1, "/bin/a"}, std::tuple{Qt::Key_End, 2, "/opt/R&D/b"},
          std::tuple{Qt::Key_Home, 0, "Run"}}) {
        QTest::keyClick(Window(), key);
        EXPECT_THAT(Take(dock), ::testing::ElementsAre(Is(QAccessible::Focus, button, name)));
        EXPECT_TRUE(DockInterface(dock)->child(button)->state().focused);
    }
    // At the end nothing moves and nothing is said.
    QTest::keyClick(Window(), Qt::Key_Up);
    EXPECT_TRUE(Take(dock).empty());
}

} // namespace
} // namespace docktest
