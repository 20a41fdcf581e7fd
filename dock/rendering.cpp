// The dock's drawing: every button raised on each paint, the focus frame on
// the focused button while the dock is active, and one item's button
// pressed while it starts.

#include "dock/dock_wnd.h"
#include "dock/geometry.h"
#include "platform/screen/screen.h"
#include "res/bitmaps.h"
#include "ui/dc.h"
#include "ui/gdi.h"

namespace {

enum class Look { kRaised, kPressed };

// The focus frame lies just inside the bevel of the button face.
constexpr int kFocusInset = 4;

// The icon's top-left corner on button BUTTON: centred, and one pixel down
// and right when pressed.
CPoint IconPlace(int size, int button, Look look) {
    const int shift = look == Look::kPressed ? 1 : 0;
    const int cx = platform::GetSystemMetrics(platform::SM_CXICON);
    const int cy = platform::GetSystemMetrics(platform::SM_CYICON);
    return {(size - cx) / 2 + shift, button * size + (size - cy) / 2 + shift};
}

} // namespace

void CDockWnd::OnPaint() {
    CPaintDC dc(this);
    const res::ButtonBitmaps* bitmaps = res::ButtonBitmapsFor(m_prefs.m_nButtonSize);
    if (!bitmaps)
        return;
    const int size = m_prefs.m_nButtonSize;
    CBitmap bitmap;
    bitmap.LoadBitmap(bitmaps->raised);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);

    dc.BitBlt(0, 0, size, size, &memDC, 0, 0, SRCCOPY);
    CResourceIcon logo;
    logo.LoadIcon(res::kLogoIcon);
    const CPoint logoPlace = IconPlace(size, 0, Look::kRaised);
    dc.DrawIcon(logoPlace.x, logoPlace.y, logo);

    // Every button, also those below the screen edge; the system clips.
    for (int i = 0; i < m_itemList.m_nItems; ++i) {
        dc.BitBlt(0, (i + 1) * size, size, size, &memDC, 0, 0, SRCCOPY);
        const CDockItem& item = *m_itemList.m_items[i];
        if (item.m_hIcon) {
            const CPoint place = IconPlace(size, i + 1, Look::kRaised);
            dc.DrawIcon(place.x, place.y, m_services.icons, item.m_hIcon.Get());
        }
    }

    if (m_bActive)
        dc.DrawFocusRect(FocusFrameOf(FocusedItem()));

    memDC.SelectObject(oldBitmap);
    bitmap.DeleteObject();
    memDC.DeleteDC();
}

CRect CDockWnd::ButtonRect(int item) const {
    const int size = m_prefs.m_nButtonSize;
    const int top = (item + 1) * size;
    return {0, top, size, top + size};
}

CRect CDockWnd::FocusFrameOf(std::int16_t item) const {
    const CRect button = ButtonRect(item);
    return {button.left + kFocusInset, button.top + kFocusInset, button.right - kFocusInset,
            button.bottom - kFocusInset};
}

void CDockWnd::DrawPressedButton() {
    // A stale index draws nothing; the logo button is never pressed.
    if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) != dock::ButtonTarget::kItem)
        return;
    const res::ButtonBitmaps* bitmaps = res::ButtonBitmapsFor(m_prefs.m_nButtonSize);
    if (!bitmaps)
        return;
    const int size = m_prefs.m_nButtonSize;
    CClientDC dc(this);
    CBitmap bitmap;
    bitmap.LoadBitmap(bitmaps->pressed);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);

    const int button = m_nCurItem + 1;
    dc.BitBlt(0, button * size, size, size, &memDC, 0, 0, SRCCOPY);
    const CDockItem& item = *m_itemList.m_items[m_nCurItem];
    if (item.m_hIcon) {
        const CPoint place = IconPlace(size, button, Look::kPressed);
        dc.DrawIcon(place.x, place.y, m_services.icons, item.m_hIcon.Get());
    }

    memDC.SelectObject(oldBitmap);
    bitmap.DeleteObject();
}
