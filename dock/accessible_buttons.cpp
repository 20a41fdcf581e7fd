// The dock's buttons for assistive technology: one push button each, so a
// screen reader tells them apart, and pressing one starts what it stands for
// through the same commands as the mouse and the menus.

#include "dock/dock_wnd.h"

namespace {

constexpr char kLogoName[] = "Run";

} // namespace

std::vector<ui::AccessibleButton> CDockWnd::GetAccessibleButtons() const {
    const int size = m_prefs.m_nButtonSize;
    std::vector<ui::AccessibleButton> buttons;
    buttons.push_back({kLogoName, CRect{0, 0, size, size}});
    for (int i = 0; i < m_itemList.m_nItems; ++i) {
        const int top = (i + 1) * size;
        buttons.push_back({m_itemList.m_items[i]->m_strProgram, CRect{0, top, size, top + size}});
    }
    return buttons;
}

void CDockWnd::OnAccessiblePress(std::size_t index) {
    // Button 0 is the logo, button i item i - 1.
    m_nCurItem = static_cast<std::int16_t>(static_cast<int>(index) - 1);
    SendMessage(ui::Message::Command(index == 0 ? res::CommandId::kRun
                                                : res::CommandId::kStartItem));
}
