#include "ui/frame_wnd.h"

#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "platform/window/widget_handle.h"
#include "platform/window/window_system.h"
#include "ui/frame_widget.h"
#include "ui/win_app.h"

#include <QCoreApplication>
#include <QWindow>

namespace {

// The least size of an ordinary window; a window that must be narrower says
// so in its WM_GETMINMAXINFO answer.
constexpr CPoint kDefaultMinTrackSize{112, 27};

const ui::MessageMapOf<CFrameWnd> kNoRows{{}};

} // namespace

CFrameWnd::CFrameWnd(platform::Screen& screen) : m_screen(screen) {}

CFrameWnd::~CFrameWnd() {
    if (m_widget) {
        m_widget->Detach();
        m_widget->deleteLater();
    }
}

const ui::MessageMap& CFrameWnd::GetMessageMap() const {
    return kNoRows;
}

bool CFrameWnd::Create(std::string_view caption, unsigned long style, const CRect& rect) {
    if (m_widget || style != WS_POPUP)
        return false;
    m_widget = new ui::FrameWidget(*this);
    m_widget->setWindowTitle(platform::ToQString(caption));
    ApplyMinMaxInfo();
    m_widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // The native window is made at the rectangle. Made before it, it would
    // start at Qt's default size, and the server's notice of that size,
    // handled by any event loop run while the window is hidden (a start-up
    // message box), would overwrite the rectangle before the first show.
    m_widget->winId();
    return true;
}

bool CFrameWnd::DestroyWindow() {
    if (!m_widget)
        return false;
    // The widget may be inside one of its own event handlers: it stops
    // talking to us now and goes when control is back in the loop.
    ui::FrameWidget* widget = std::exchange(m_widget, nullptr);
    widget->Detach();
    widget->hide();
    widget->deleteLater();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        QCoreApplication::exit(0);
    }
    PostNcDestroy();
    return true;
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

platform::HWND CFrameWnd::GetSafeHwnd() const {
    return platform::ToHwnd(m_widget);
}

bool CFrameWnd::ShowWindow(int showCmd) {
    if (!m_widget)
        return false;
    const bool wasVisible = m_widget->isVisible();
    m_widget->setVisible(showCmd != SW_HIDE);
    return wasVisible;
}

void CFrameWnd::UpdateWindow() {
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

bool CFrameWnd::IsWindowVisible() const {
    return m_widget && m_widget->isVisible();
}

bool CFrameWnd::SetWindowPos(ZOrder insertAfter, int x, int y, int cx, int cy, unsigned flags) {
    if (!m_widget)
        return false;
    if (!(flags & SWP_NOSIZE))
        ApplyMinMaxInfo();
    if (!(flags & SWP_NOMOVE) && !(flags & SWP_NOSIZE))
        m_widget->setGeometry(x, y, cx, cy);
    else if (!(flags & SWP_NOMOVE))
        m_widget->move(x, y);
    else if (!(flags & SWP_NOSIZE))
        m_widget->resize(cx, cy);
    if (!(flags & SWP_NOZORDER)) {
        switch (insertAfter) {
        case ZOrder::kTop:
            m_widget->raise();
            break;
        case ZOrder::kTopmost:
        case ZOrder::kNotTopmost:
            m_keepAbove = insertAfter == ZOrder::kTopmost;
            m_widget->SetKeepAbove(m_keepAbove);
            break;
        }
    }
    return true;
}

void CFrameWnd::InvalidateRect(const CRect* rect, bool erase) {
    if (!m_widget)
        return;
    const QRect area =
        rect ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) : m_widget->rect();
    if (erase)
        m_widget->AddEraseRegion(area);
    m_widget->update(area);
    if (!rect)
        m_widget->AnnounceAccessibleButtons();
}

bool CFrameWnd::EnableWindow(bool enable) {
    if (!m_widget)
        return false;
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable);
    return wasDisabled;
}

void CFrameWnd::SetForegroundWindow() {
    if (!m_widget)
        return;
    m_widget->raise();
    if (QWindow* window = m_widget->windowHandle())
        platform::ActivateWindow(*window);
}

void CFrameWnd::ClientToScreen(CPoint& point) const {
    if (!m_widget)
        return;
    const QPoint global = m_widget->mapToGlobal(QPoint(point.x, point.y));
    point = {global.x(), global.y()};
}

void CFrameWnd::GetClientRect(CRect& rect) const {
    rect = m_widget ? CRect{0, 0, m_widget->width(), m_widget->height()} : CRect{};
}

void CFrameWnd::AnnounceAccessibleFocus() {
    if (m_widget)
        m_widget->AnnounceAccessibleFocus();
}

bool CFrameWnd::ReturnFocus() {
    return m_widget && m_widget->ReturnFocus();
}

void CFrameWnd::PostCall(std::function<void()> call) {
    if (m_widget)
        m_widget->PostCall(std::move(call));
}

long CFrameWnd::SendMessage(const ui::Message& message) {
    if (auto answer = GetMessageMap().Dispatch(*this, message))
        return *answer;
    return DefWindowProc(message);
}

long CFrameWnd::DefWindowProc(const ui::Message& message) {
    switch (message.message) {
    case WM_CLOSE:
        DestroyWindow();
        break;
    case WM_DROPFILES:
        platform::DragFinish(message.drop);
        break;
    default:
        break;
    }
    return 0;
}

// Asks the map for the window's least size, as the system does before it
// sizes a window, and keeps the window (and the window manager) to it.
void CFrameWnd::ApplyMinMaxInfo() {
    const CPoint screen{platform::GetDeviceCaps(m_screen, platform::HORZRES),
                        platform::GetDeviceCaps(m_screen, platform::VERTRES)};
    MINMAXINFO info{{}, screen, {}, kDefaultMinTrackSize, screen};
    ui::Message message(WM_GETMINMAXINFO);
    message.minMaxInfo = &info;
    SendMessage(message);
    m_widget->setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
}
