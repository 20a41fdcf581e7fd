// The dock's side of quaylet.ini changing under it: another program's edit
// reads the file again as start-up does, keeps the icons that did not
// change and puts the dock back in its place. Nothing is written for it.

#include "config/ini_names.h"
#include "dock/dock_wnd.h"
#include "dock/icon_reuse.h"

#include <memory>
#include <vector>

namespace {

std::vector<dock::IconSource> IconSourcesOf(const CDockItemList& list) {
    std::vector<dock::IconSource> sources;
    for (int i = 0; i < list.m_nItems; ++i)
        sources.push_back({list.m_items[i]->m_strIconFile, list.m_items[i]->m_nIconIndex});
    return sources;
}

} // namespace

void CDockWnd::LoadItemList() {
    CDockItemList fresh(m_profile);
    fresh.LoadItems();
    if (fresh.m_nItems < 1) {
        // Shown as one plain button; nothing is written for it.
        fresh.m_nItems = 1;
        fresh.m_items[0] = std::make_unique<CDockItem>();
    }
    const std::vector<int> plan =
        dock::PlanIconReuse(IconSourcesOf(m_itemList), IconSourcesOf(fresh));
    std::vector<CDockItem*> toExtract;
    for (int i = 0; i < fresh.m_nItems; ++i) {
        CDockItem& item = *fresh.m_items[i];
        if (plan[i] >= 0)
            item.m_hIcon = std::move(m_itemList.m_items[plan[i]]->m_hIcon);
        else if (plan[i] == dock::kExtractIcon)
            toExtract.push_back(&item);
    }
    ExtractItemIcons(toExtract);
    // The old items go here, and with them the handles no item took.
    m_itemList.m_items = std::move(fresh.m_items);
    m_itemList.m_nItems = fresh.m_nItems;
}

void CDockWnd::WatchIniFile() {
    m_iniWatch = m_services.fileWatcher.WatchProfileFile(config::kIniFile, [this] {
        // The dock's own writes leave the file as it already knows it.
        if (!m_profile.IsAsLastWritten(config::kIniFile))
            Reload();
    });
}

void CDockWnd::Reload() {
    m_reloadWait.CallWhenNoneOpen([this] { ReloadNow(); });
}

void CDockWnd::CatchUpWithIniFile() {
    if (!m_profile.IsAsLastWritten(config::kIniFile))
        ReloadNow();
}

void CDockWnd::ReloadNow() {
    {
        const platform::ProfileLoad load(m_profile, config::kIniFile);
        m_prefs.ReadPrefs();
        LoadItemList();
    }
    UpdateDropModeChecks();
    if (m_nCurItem >= m_itemList.m_nItems)
        m_nCurItem = -1;
    PositionDock();
}
