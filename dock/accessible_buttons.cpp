// The dock's buttons for assistive technology: one push button each, so a
// screen reader tells them apart, and pressing one starts what it stands for
// through the same commands as the mouse and the menus.

#include "dock/dock_wnd.h"

namespace {

constexpr char kLogoName[] = "Run";

} // namespace

std::vector<ui::AccessibleButton> CDockWnd::GetAccessibleButtons() const {
    std::vector<ui::AccessibleButton> buttons;
    // Only the button that shows the focus frame has the focus.
    const int focused = m_bActive ? FocusedItem() : -2;
    buttons.push_back({kLogoName, ButtonRect(-1), focused == -1});
    for (int i = 0; i < m_itemList.m_nItems; ++i)
        buttons.push_back({m_itemList.m_items[i]->m_strProgram, ButtonRect(i), focused == i});
    return buttons;
}

void CDockWnd::OnAccessiblePress(std::size_t index) {
    // Button 0 is the logo, button i item i - 1.
    PressButton(static_cast<std::int16_t>(static_cast<int>(index) - 1));
}

void CDockWnd::PressButton(std::int16_t item) {
    m_nCurItem = item;
    SendMessage(
        ui::Message::Command(item == -1 ? res::CommandId::kRun : res::CommandId::kStartItem));
}
