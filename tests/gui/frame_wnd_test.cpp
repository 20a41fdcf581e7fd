// The frame window of the class library: Qt's input becomes the window
// messages of its map in the order Windows sends them, drops arrive as a
// drop handle with raw names, and a close request destroys the window.

#include "dock_test_support.h"
#include "platform/drop/drop.h"
#include "platform/screen/screen_qt.h"
#include "platform/window/widget_handle.h"
#include "ui/frame_wnd.h"

#include <QMimeData>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace docktest {
namespace {

// One message as a handler got it; the tests compare the order of these entries as well as their
// content.
struct Seen {
    WindowMessage message;
    CPoint point;
    unsigned flags;
};

platform::QtScreen screen;

// Records what arrives through its message map. The object goes away together with its window, so
// its end is reported through a flag that lives outside it, in the fixture.
class CRecordingWnd final : public CFrameWnd {
public:
    // Create is called from the constructor body, when the object is already a CRecordingWnd, so
    // its own GetMessageMap is in force for messages sent during creation.
    explicit CRecordingWnd(bool* destroyed) : CFrameWnd(screen), m_destroyed(destroyed) {
        Create("Recorder", WS_POPUP, {100, 100, 160, 300});
    }
    ~CRecordingWnd() override { *m_destroyed = true; }

    std::vector<Seen> seen;
    std::vector<std::string> dropped;
    platform::DropPoint dropPoint;

protected:
    const ui::MessageMap& GetMessageMap() const override { return kMap; }

private:
    using Map = ui::MessageMapOf<CRecordingWnd>;
    static const Map::Row kRows[];
    static const Map kMap;

    void OnLButtonDown(unsigned f, CPoint p) { seen.push_back({WM_LBUTTONDOWN, p, f}); }
    void OnLButtonUp(unsigned f, CPoint p) { seen.push_back({WM_LBUTTONUP, p, f}); }
    void OnLButtonDblClk(unsigned f, CPoint p) { seen.push_back({WM_LBUTTONDBLCLK, p, f}); }
    void OnRButtonUp(unsigned f, CPoint p) { seen.push_back({WM_RBUTTONUP, p, f}); }
    void OnMButtonDown(unsigned f, CPoint p) { seen.push_back({WM_MBUTTONDOWN, p, f}); }
    // Asking with kDragQueryCount instead of an index gives the number of files and needs no
    // string. The names are copied out one by one before DragFinish, which releases the handle and
    // so has to come last.
    void OnDropFiles(platform::HDROP drop) {
        platform::DragQueryPoint(drop, dropPoint);
        const unsigned count = platform::DragQueryFile(drop, platform::kDragQueryCount, nullptr);
        for (unsigned i = 0; i < count; ++i) {
            std::string name;
            platform::DragQueryFile(drop, i, &name);
            dropped.push_back(name);
        }
        platform::DragFinish(drop);
    }

    bool* m_destroyed;
};

// Only messages with a row here are recorded. There is none for the right button going down or the
// middle button going up, which is why the mouse test expects neither. The map below is built from
// this array and has to follow it.
const CRecordingWnd::Map::Row CRecordingWnd::kRows[] = {
    Map::LButtonDown(&CRecordingWnd::OnLButtonDown),
    Map::LButtonUp(&CRecordingWnd::OnLButtonUp),
    Map::LButtonDblClk(&CRecordingWnd::OnLButtonDblClk),
    Map::RButtonUp(&CRecordingWnd::OnRButtonUp),
    Map::MButtonDown(&CRecordingWnd::OnMButtonDown),
    Map::DropFiles(&CRecordingWnd::OnDropFiles),
};
const CRecordingWnd::Map CRecordingWnd::kMap{kRows};

class FrameWindow : public ::testing::Test {
protected:
    // The window is made with new and never deleted here, as destroying the window ends the object
    // too. The wait is needed because the mouse test sends its input through the native window,
    // which must be on the screen first.
    void SetUp() override {
        window = new CRecordingWnd(&destroyed);
        window->ShowWindow(SW_SHOWNORMAL);
        widget = platform::ToWidget(window->GetSafeHwnd());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    }
    // Once the flag is set the pointer is dangling and must not be used. The posted deletions are
    // run by hand, as no event loop is there to do it between tests, and widgets would otherwise
    // live on into the next one.
    void TearDown() override {
        if (!destroyed)
            window->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool destroyed = false;
    CRecordingWnd* window = nullptr;
    QWidget* widget = nullptr;
};

// The left click gives two messages, the double click four, the right and middle buttons one each:
// eight in all. So index 6 is the right button at (5, 150) and index 7 the middle one at (30,
// 190).
TEST_F(FrameWindow, MouseButtonsArriveAsTheirMessagesWithClientPoints) {
    QWindow* native = widget->windowHandle();
    QTest::mouseClick(native, Qt::LeftButton, {}, QPoint(10, 75));
    QTest::mouseDClick(native, Qt::LeftButton, {}, QPoint(10, 75));
    QTest::mouseClick(native, Qt::RightButton, {}, QPoint(5, 150));
    QTest::mousePress(native, Qt::MiddleButton, {}, QPoint(30, 190));
    QTest::mouseRelease(native, Qt::MiddleButton, {}, QPoint(30, 190));
    // A double click is press, release, double click, release.
    const std::vector<WindowMessage> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDOWN,
                                                 WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                                 WM_RBUTTONUP,   WM_MBUTTONDOWN};
    ASSERT_EQ(window->seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(window->seen[i].message, expected[i]) << i;
    EXPECT_EQ(window->seen[0].point, (CPoint{10, 75}));
    EXPECT_EQ(window->seen[0].flags & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(window->seen[6].point, (CPoint{5, 150}));
    EXPECT_EQ(window->seen[7].point, (CPoint{30, 190}));
}

TEST_F(FrameWindow, DropsGiveThePointAndTheRawNamesOfLocalFiles) {
    platform::DragAcceptFiles(window->GetSafeHwnd(), true);
    EXPECT_TRUE(widget->acceptDrops());
    QMimeData mime;
    // %E9 decodes to a single byte that is not valid UTF-8 and has to arrive unchanged, and %20
    // becomes a space. The http entry is left out of the names but does not make the window refuse
    // the drag, since local files come with it.
    mime.setData("text/uri-list", "file:///tmp/caf%E9\r\nhttp://example.invalid/x\r\n"
                                  "file:///tmp/two%20words\r\n");
    const QPoint at(20, 130);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &drop);
    EXPECT_EQ(window->dropped, (std::vector<std::string>{"/tmp/caf\xE9", "/tmp/two words"}));
    EXPECT_EQ(window->dropPoint.x, 20);
    EXPECT_EQ(window->dropPoint.y, 130);

    // Nothing but other schemes: the drag is refused.
    QMimeData web;
    web.setData("text/uri-list", "https://example.invalid/\r\n");
    QDragEnterEvent refused(at, Qt::CopyAction, &web, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(FrameWindow, ACloseRequestDestroysTheWindowAndTheObject) {
    // The flag is checked with no event processing in between, so the object has to be gone when
    // close() returns. TearDown then skips DestroyWindow.
    widget->close();
    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace docktest
