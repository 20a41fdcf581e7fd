// The dock window's side of dropped files: where the drop landed and, for
// an item, the drop mode and whether the item has a program pick the path;
// what each path does to a start or an item is in launch/dropped_files.h.
// No path plays a sound, and every drop handle is finished here.

#include "dock/dock_wnd.h"
#include "dock/geometry.h"
#include "launch/dropped_files.h"
#include "platform/drop/drop.h"

#include <string>
#include <vector>

namespace {

std::string DroppedName(platform::HDROP drop, unsigned index) {
    std::string name;
    platform::DragQueryFile(drop, index, &name);
    return name;
}

std::vector<std::string> DroppedNames(platform::HDROP drop) {
    std::vector<std::string> names;
    for (unsigned i = 0; i < platform::DragQueryFile(drop, platform::kDragQueryCount, nullptr); ++i)
        names.push_back(DroppedName(drop, i));
    return names;
}

} // namespace

void CDockWnd::OnDropFiles(platform::HDROP drop) {
    CatchUpWithIniFile();
    platform::DropPoint point;
    platform::DragQueryPoint(drop, point);
    m_nCurItem = dock::ItemFromPoint(point.y, m_prefs.m_nButtonSize);
    switch (dock::TargetOf(m_nCurItem, m_itemList.m_nItems)) {
    case dock::ButtonTarget::kLogo:
        launch::StartDroppedFile(m_services.shell, m_services.messageBoxes, GetSafeHwnd(),
                                 DroppedName(drop, 0));
        break;
    case dock::ButtonTarget::kItem:
        // An item without a program has nothing to start the names with,
        // so a drop on it gives it a program, whatever the mode.
        if (m_prefs.DropsAsParameters() && !m_itemList.m_items[m_nCurItem]->m_strProgram.empty())
            StartItemWithDrop(drop);
        else
            ReplaceItemByDrop(drop);
        break;
    case dock::ButtonTarget::kNothing:
        break;
    }
    platform::DragFinish(drop);
}

void CDockWnd::ReplaceItemByDrop(platform::HDROP drop) {
    CDockItem& item = *m_itemList.m_items[m_nCurItem];
    if (!launch::ReplaceItemProgram(item, DroppedName(drop, 0), m_services.icons))
        return;
    {
        const platform::ProfileCommand command(m_profile);
        launch::SaveReplacedItem(m_itemList, m_nCurItem, m_profile);
    }
    InvalidateRect(nullptr, true);
    ReportFailedWrites();
}

void CDockWnd::StartItemWithDrop(platform::HDROP drop) {
    // A drop plays no sound, not even at the prompt's OK.
    CDockItem& item = *m_itemList.m_items[m_nCurItem];
    StartItem(item, launch::DropParameters(item.m_strParams, DroppedNames(drop)), 0);
}
