/*
 * Turns Qt's events for one window into messages that run synchronously in the owner, so a handler
 * has finished, and may even have destroyed the window, by the time Send returns. After Detach the
 * widget can outlive its owner for a while; Send then answers 0 and queued calls are dropped.
 * Painting goes in layers: pending erasure, the owner's WM_PAINT, then any client drawing being
 * shown. Accessible buttons are compared with the list last announced, and the differences are
 * raised as events.
 */
#include "ui/frame_widget.h"

#include "platform/drop/drop.h"
#include "platform/window/keep_restored.h"
#include "platform/window/window_system.h"
#include "ui/frame_accessible.h"
#include "ui/frame_wnd.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr char kUriList[] = "text/uri-list";

// Qt's buttons() holds what is still down after the event, so a release leaves out its own button:
// letting go of the left button with Shift held gives MK_SHIFT alone.
unsigned KeyState(const QMouseEvent* event) {
    unsigned flags = 0;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The virtual-key code of the keys windows of the class library handle.
std::optional<unsigned> VirtualKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return std::nullopt;
    }
}

// An empty result covers missing data, another format and a list that yields no local files; the
// drag and drop handlers refuse all three alike.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(kUriList))
        return {};
    const QByteArray bytes = mime->data(kUriList);
    return platform::LocalFilesOfUriList(std::string_view(bytes.constData(), bytes.size()));
}

} // namespace

FrameWidget::FrameWidget(CFrameWnd& owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_owner(&owner),
      m_screenWatch(owner.m_screen.WatchPrimaryScreen([this] { Send(Message(WM_DISPLAYCHANGE)); })),
      m_focusReturn(platform::FollowActiveWindow()) {
    // Every paint covers what it is asked to, so Qt need not clear first; the
    // client layer relies on the last paint staying in the backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    platform::KeepRestored(*this);
    FrameAccessible::InstallFactory();
}

long FrameWidget::Send(const Message& message) {
    return m_owner ? m_owner->SendMessage(message) : 0;
}

// The image is measured in device pixels: a 200 by 100 widget at ratio 1.5 gets 300 by 150.
// Setting the ratio on the image lets callers draw in widget coordinates. A change of pixel size
// discards whatever was drawn and not yet shown.
QImage& FrameWidget::ClientLayer() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_clientLayer.size() != pixels) {
        m_clientLayer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_clientLayer.fill(Qt::transparent);
    }
    m_clientLayer.setDevicePixelRatio(ratio);
    return m_clientLayer;
}

// The repaint runs paintEvent before it returns, and the region set here tells it to leave the
// owner out of that area. The region must be reset afterwards, or later paints would skip WM_PAINT
// there.
void FrameWidget::ShowClientDrawing(const QRect& area) {
    m_clientDrawingShown = QRegion(area);
    repaint(area);
    m_clientDrawingShown.reset();
    m_clientLayer.fill(Qt::transparent);
    platform::FlushWindowSystem();
}

void FrameWidget::SetKeepAbove(bool keepAbove) {
    // Qt's own stays-on-top flag is left alone: Qt 6.4 replaces the whole
    // _NET_WM_STATE with its own atoms when that flag is set.
    m_keepAbove = keepAbove;
    // Without a native window the choice is only stored; ApplyHints passes it on at the next show
    // or change of window id.
    if (QWindow* window = windowHandle())
        platform::SetKeepAbove(*window, keepAbove);
}

std::vector<AccessibleButton> FrameWidget::AccessibleButtons() const {
    return m_owner ? m_owner->GetAccessibleButtons() : std::vector<AccessibleButton>{};
}

void FrameWidget::AnnounceAccessibleButtons() {
    // The announced list is left as it was while nobody listens, so the next comparison still
    // starts from what was last told.
    if (!QAccessible::isActive())
        return;
    std::vector<AccessibleButton> now = AccessibleButtons();
    auto* frame = dynamic_cast<FrameAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!frame)
        return;
    // Buttons are matched by index, not by name. From five to three, 3 and 4 are destroyed; from
    // three to five, 3 and 4 are created. One inserted at the front appears as renames and moves,
    // plus a creation at the end.
    const std::size_t kept = std::min(now.size(), m_announced.size());
    for (std::size_t i = kept; i < m_announced.size(); ++i)
        if (QAccessibleInterface* gone = frame->SeenChild(i)) {
            QAccessibleEvent event(gone, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
        }
    // This comes after the destruction events, which still need the interfaces of the buttons that
    // went.
    frame->DropChildrenFrom(now.size());
    for (std::size_t i = 0; i < kept; ++i) {
        QAccessibleInterface* button = frame->SeenChild(i);
        if (!button)
            continue;
        if (now[i].name != m_announced[i].name) {
            QAccessibleEvent event(button, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (now[i].rect != m_announced[i].rect) {
            QAccessibleEvent event(button, QAccessible::LocationChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    for (std::size_t i = kept; i < now.size(); ++i) {
        // The event names the new button by its index in the frame, so the button needs no
        // interface of its own yet.
        QAccessibleEvent event(this, QAccessible::ObjectCreated);
        event.setChild(static_cast<int>(i));
        QAccessible::updateAccessibility(&event);
    }
    m_announced = std::move(now);
}

void FrameWidget::PressAccessibleButton(std::size_t index) {
    PostCall([this, index] {
        // The list may have shrunk since the press was queued, so the index is checked when the
        // call runs. PostCall has already made sure of the owner.
        if (index < AccessibleButtons().size())
            m_owner->OnAccessiblePress(index);
    });
}

void FrameWidget::PostCall(std::function<void()> call) {
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            // Qt drops the queued call if the widget is deleted first; this test covers the time
            // between Detach and that deletion.
            if (m_owner)
                call();
        },
        Qt::QueuedConnection);
}

void FrameWidget::AnnounceAccessibleFocus() {
    if (!QAccessible::isActive())
        return;
    auto* frame = dynamic_cast<FrameAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!frame)
        return;
    const std::vector<AccessibleButton> buttons = AccessibleButtons();
    // The first button marked focused wins; with none marked, nothing is announced.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].focused) {
            QAccessibleEvent event(frame->child(static_cast<int>(i)), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
            return;
        }
}

void FrameWidget::ApplyHints() {
    if (QWindow* window = windowHandle())
        platform::ApplyPopupHints(*window, m_keepAbove);
}

bool FrameWidget::event(QEvent* event) {
    // Qt writes its own window type when it makes a native window and may
    // drop the state when the window is withdrawn: ours go on again each time.
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
        ApplyHints();
    if (event->type() == QEvent::Show)
        m_positionChecked = false;
    const bool handled = QWidget::event(event);
    // A frame has no controls of its own: it holds the focus while active.
    if (event->type() == QEvent::WindowActivate)
        Send(Message(WM_SETFOCUS));
    else if (event->type() == QEvent::WindowDeactivate)
        Send(Message(WM_KILLFOCUS));
    return handled;
}

void FrameWidget::paintEvent(QPaintEvent* event) {
    // The first paint after a show follows the expose, when the window
    // manager has placed the window: client-to-screen mapping, popup menus
    // and assistive technology rely on Qt knowing where that is.
    if (!std::exchange(m_positionChecked, true))
        if (QWindow* window = windowHandle())
            platform::CorrectStalePosition(*window);
    QPainter painter(this);
    QRegion toPaint = event->region();
    // Pixels from the owner's last paint stay under the client drawing. Any erasure pending there
    // also waits in m_erase for an ordinary paint.
    if (m_clientDrawingShown)
        toPaint -= *m_clientDrawingShown;
    if (!toPaint.isEmpty()) {
        painter.setClipRegion(toPaint);
        const QColor windowColour = palette().color(QPalette::Base);
        for (const QRect& rect : m_erase& toPaint)
            painter.fillRect(rect, windowColour);
        // Taken off before WM_PAINT is sent, so an area the handler invalidates for erasing is
        // kept for the next paint.
        m_erase -= toPaint;
        m_paintPainter = &painter;
        Send(Message(WM_PAINT));
        m_paintPainter = nullptr;
    }
    if (m_clientDrawingShown) {
        // This replaces the clip of the ordinary paint. The layer is drawn from the widget's
        // corner, and the clip alone limits it to the area being shown.
        painter.setClipRegion(*m_clientDrawingShown);
        painter.drawImage(0, 0, m_clientLayer);
    }
}

void FrameWidget::SendMouse(QMouseEvent* event, WindowMessage left, WindowMessage right,
                            WindowMessage middle) {
    WindowMessage kind;
    switch (event->button()) {
    case Qt::LeftButton:
        kind = left;
        break;
    case Qt::RightButton:
        kind = right;
        break;
    case Qt::MiddleButton:
        kind = middle;
        break;
    default:
        return;
    }
    const QPoint at = event->position().toPoint();
    Send(Message::Mouse(kind, KeyState(event), {at.x(), at.y()}));
}

void FrameWidget::mousePressEvent(QMouseEvent* event) {
    SendMouse(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* event) {
    SendMouse(event, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
}

// Qt sends this in place of the second press, so a double click reaches the owner as down, up,
// double click, up.
void FrameWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    SendMouse(event, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
}

void FrameWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

// Moves follow only an accepted enter, so the file list is not read again here.
void FrameWidget::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event) {
    std::vector<std::string> files = LocalFiles(event->mimeData());
    if (files.empty() || !m_owner)
        return;
    event->acceptProposedAction();
    const QPoint at = event->position().toPoint();
    Message message(WM_DROPFILES);
    // The drop is made only once there are files and an owner to receive it; the owner's default
    // handling passes it to DragFinish.
    message.drop = platform::MakeDrop(std::move(files), {at.x(), at.y()}, rect().contains(at));
    Send(message);
}

void FrameWidget::keyPressEvent(QKeyEvent* event) {
    // Keypad keys carry a modifier of their own, which would defeat the exact comparison with
    // Shift below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Shift+F10 and the Menu key ask for the context menu, as on Windows.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        Message message(WM_CONTEXTMENU);
        // By Windows convention, -1, -1 means the menu was asked for from the keyboard, with no
        // mouse position.
        message.point = {-1, -1};
        Send(message);
        return;
    }
    // Keys with Control, Alt or Meta held are the desktop's shortcuts.
    const std::optional<unsigned> key = VirtualKey(event->key());
    // Shift is not in this list, so Shift+Space still arrives as VK_SPACE.
    if (!key || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    Send(Message::KeyDown(*key, event->isAutoRepeat() ? KF_REPEAT : 0));
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The window goes only through DestroyWindow, which the default handling
    // of WM_CLOSE calls.
    event->ignore();
    // If the window is destroyed here, the widget is only hidden and queued for deletion, so it
    // still exists when Send returns.
    Send(Message(WM_CLOSE));
}

} // namespace ui
