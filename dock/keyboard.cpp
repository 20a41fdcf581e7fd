// The dock's keyboard: while the dock is the active window one button
// shows the focus frame. Up, Down, Home and End move it among the buttons
// on screen; Enter and Space start what it stands for, as the item menu's
// first entry does; Shift+F10 and the Menu key open its popup menu at the
// button; Escape gives the focus back to the window that had it before.

#include "dock/activation.h"
#include "dock/dock_wnd.h"

void CDockWnd::OnSetFocus() {
    m_bActive = true;
    InvalidateFocusFrame(FocusedItem());
    AnnounceAccessibleFocus();
}

void CDockWnd::OnKillFocus() {
    m_bActive = false;
    InvalidateFocusFrame(FocusedItem());
}

std::int16_t CDockWnd::FocusedItem() const {
    return dock::KeptFocus(m_nFocusItem,
                           dock::LastFocusableItem(m_itemList.m_nItems, CountFittingButtons()));
}

void CDockWnd::SetFocusItem(std::int16_t item) {
    const std::int16_t old = FocusedItem();
    m_nFocusItem = item;
    if (item == old)
        return;
    InvalidateFocusFrame(old);
    InvalidateFocusFrame(item);
    AnnounceAccessibleFocus();
}

void CDockWnd::InvalidateFocusFrame(std::int16_t item) {
    // Only the frame's lines: a button drawn pressed while its start is
    // under way keeps that look when the focus comes or goes meanwhile.
    const CRect frame = FocusFrameOf(item);
    for (const CRect& line : {CRect{frame.left, frame.top, frame.right, frame.top + 1},
                              CRect{frame.left, frame.bottom - 1, frame.right, frame.bottom},
                              CRect{frame.left, frame.top, frame.left + 1, frame.bottom},
                              CRect{frame.right - 1, frame.top, frame.right, frame.bottom}})
        InvalidateRect(&line, false);
}

void CDockWnd::OnKeyDown(unsigned nChar, unsigned /*nRepCnt*/, unsigned nFlags) {
    const std::int16_t last = dock::LastFocusableItem(m_itemList.m_nItems, CountFittingButtons());
    const auto move = [&](dock::FocusKey key) {
        SetFocusItem(dock::MovedFocus(key, m_nFocusItem, last));
    };
    switch (nChar) {
    case VK_UP:
        move(dock::FocusKey::kUp);
        break;
    case VK_DOWN:
        move(dock::FocusKey::kDown);
        break;
    case VK_HOME:
        move(dock::FocusKey::kHome);
        break;
    case VK_END:
        move(dock::FocusKey::kEnd);
        break;
    case VK_RETURN:
    case VK_SPACE:
        // A held key starts once, not once per repeat.
        if (!(nFlags & KF_REPEAT))
            PressButton(FocusedItem());
        break;
    case VK_ESCAPE:
        ReturnFocus();
        break;
    default:
        break;
    }
}

void CDockWnd::OnContextMenu(CPoint /*point*/) {
    // Only the keyboard asks: the menu opens at the centre of the focused
    // button, where a right click there would open it.
    m_nCurItem = FocusedItem();
    const CRect button = ButtonRect(m_nCurItem);
    CPoint centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ClientToScreen(centre);
    TrackButtonMenu(centre);
}
