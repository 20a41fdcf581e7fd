// The dock's mouse buttons: the left button starts an item or opens the Run
// dialog by the click mode, the right button opens the main or the item
// menu, the middle button edits an item. Each moves the keyboard focus to
// the button it hit.

#include "dock/activation.h"
#include "dock/dock_wnd.h"
#include "dock/geometry.h"

using res::CommandId;

bool CDockWnd::HitButton(CPoint point) {
    CRect client;
    GetClientRect(client);
    if (point.x < client.left || point.x >= client.right || point.y < client.top ||
        point.y >= client.bottom)
        return false;
    m_nCurItem = dock::ItemFromPoint(point.y, m_prefs.m_nButtonSize);
    // The keyboard goes on from the button last used, as a button control
    // takes the focus when clicked.
    if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) != dock::ButtonTarget::kNothing)
        SetFocusItem(m_nCurItem);
    return true;
}

void CDockWnd::ActOnLeftButton(bool doubleClick) {
    const auto event =
        doubleClick ? dock::LeftButtonEvent::kDoubleClick : dock::LeftButtonEvent::kRelease;
    switch (
        dock::LeftButtonAction(event, m_prefs.m_bDoubleClick, m_nCurItem, m_itemList.m_nItems)) {
    case dock::ClickAction::kRun:
        OnRun();
        break;
    case dock::ClickAction::kLaunch:
        LaunchItem();
        break;
    case dock::ClickAction::kNothing:
        break;
    }
}

void CDockWnd::OnLButtonDown(unsigned /*flags*/, CPoint point) {
    HitButton(point);
}

void CDockWnd::OnLButtonUp(unsigned /*flags*/, CPoint point) {
    // A release off the dock is no click.
    if (HitButton(point))
        ActOnLeftButton(false);
}

void CDockWnd::OnLButtonDblClk(unsigned /*flags*/, CPoint /*point*/) {
    // Acts on the button the first click's release recorded.
    ActOnLeftButton(true);
}

void CDockWnd::OnRButtonUp(unsigned /*flags*/, CPoint point) {
    if (!HitButton(point))
        return;
    ClientToScreen(point);
    TrackButtonMenu(point);
}

void CDockWnd::TrackButtonMenu(CPoint point) {
    CMenu* menu = &m_menuMain;
    if (m_nCurItem != -1) {
        if (dock::TargetOf(m_nCurItem, m_itemList.m_nItems) != dock::ButtonTarget::kItem)
            return;
        m_menuItem.ModifyMenu(CommandId::kStartItem, MF_BYCOMMAND | MF_STRING,
                              CommandId::kStartItem, m_itemList.m_items[m_nCurItem]->m_strProgram);
        menu = &m_menuItem;
    }
    CMenu* popup = menu->GetSubMenu(0);
    if (!popup)
        return;
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CDockWnd::OnMButtonDown(unsigned /*flags*/, CPoint point) {
    if (HitButton(point) && m_nCurItem != -1)
        OnEditItem();
}

void CDockWnd::OnStartItem() {
    LaunchItem();
}
