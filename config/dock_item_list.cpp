#include "config/dock_item_list.h"

#include "config/ini_names.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kItemCountKey = "Number Of Items";

} // namespace

CDockItemList::CDockItemList(platform::Profile& profile) : m_profile(profile) {}

void CDockItemList::LoadItems() {
    // Only a hand-edited file holds a count outside 0 to kMaxItems; every
    // slot below the count must hold an item.
    m_nItems = std::clamp<std::int16_t>(LoadItemCount(), 0, kMaxItems);
    for (int i = 0; i < m_nItems; ++i) {
        m_items[i] = std::make_unique<CDockItem>();
        m_items[i]->LoadItem(m_profile, i);
    }
}

int CDockItemList::InsertItem(int index) {
    if (m_nItems >= kMaxItems)
        return 0;
    const int at = index == -1 ? m_nItems : index;
    const int last = m_nItems;
    for (int i = last; i > at; --i)
        m_items[i] = std::move(m_items[i - 1]);
    m_items[at] = std::make_unique<CDockItem>();
    ++m_nItems;
    // The new last line goes first, while it still lies beyond the count,
    // then the count, then the lines above from the bottom up. A write cut
    // short anywhere leaves every item in the file, at worst one of them
    // twice; the count written last would leave the last item beyond it,
    // and the count written first would show whatever an earlier deletion
    // left beyond it.
    m_items[last]->SaveItem(m_profile, last);
    SaveItemCount();
    for (int i = last - 1; i >= at; --i)
        m_items[i]->SaveItem(m_profile, i);
    return 1;
}

int CDockItemList::DeleteItem(int index) {
    m_items[index].reset();
    for (int i = index; i < m_nItems - 1; ++i) {
        m_items[i] = std::move(m_items[i + 1]);
        m_items[i]->SaveItem(m_profile, i);
    }
    --m_nItems;
    SaveItemCount();
    return 1;
}

std::int16_t CDockItemList::LoadItemCount() {
    return static_cast<std::int16_t>(m_profile.GetPrivateProfileInt(
        config::kMainDockSection, kItemCountKey, 0, config::kIniFile));
}

void CDockItemList::SaveItemCount() {
    m_profile.WritePrivateProfileString(config::kMainDockSection, kItemCountKey,
                                        std::to_string(m_nItems), config::kIniFile);
}
