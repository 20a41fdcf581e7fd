// The dock window's side of its geometry: reading the screen and applying
// the pure placement of geometry.h to the window.

#include "dock/dock_wnd.h"
#include "dock/geometry.h"
#include "platform/screen/screen.h"
#include "ui/dc.h"

void CDockWnd::PositionDock() {
    CClientDC dc(this);
    const auto rect = dock::ComputeDockRect(
        m_prefs.m_nDockPosition, m_prefs.m_nDockOffset, m_prefs.m_nButtonSize, m_itemList.m_nItems,
        static_cast<std::int16_t>(dc.GetDeviceCaps(platform::HORZRES)));
    // Another position leaves the window as it is, stacking included.
    if (!rect)
        return;
    // The rectangle is relative to the primary screen, which need not start
    // at the desktop's origin.
    const platform::ScreenArea screen = m_services.screen.PrimaryScreenArea();
    SetWindowPos(ZOrder::kTop, screen.x + rect->left, screen.y + rect->top, rect->width,
                 rect->height, 0);
    const bool topmost = dock::StackingFor(m_prefs.m_bKeepInFront) == dock::Stacking::kTopmost;
    SetWindowPos(topmost ? ZOrder::kTopmost : ZOrder::kNotTopmost, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
    InvalidateRect(nullptr, true);
}

std::int16_t CDockWnd::CountFittingButtons() const {
    return dock::CountFittingButtons(
        m_prefs.m_nDockOffset, m_prefs.m_nButtonSize,
        static_cast<std::int16_t>(platform::GetDeviceCaps(m_services.screen, platform::VERTRES)));
}

void CDockWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Exactly one button wide, narrower than an ordinary window may be.
    info->ptMinTrackSize.x = m_prefs.m_nButtonSize;
}
