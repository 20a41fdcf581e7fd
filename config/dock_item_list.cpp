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
    if (index == -1) {
        ++m_nItems;
        m_items[m_nItems - 1] = std::make_unique<CDockItem>();
        SaveItemCount();
        m_items[m_nItems - 1]->SaveItem(m_profile, m_nItems - 1);
        return 1;
    }
    const int oldCount = m_nItems;
    ++m_nItems;
    for (int i = oldCount; i > index; --i) {
        m_items[i] = std::move(m_items[i - 1]);
        m_items[i]->SaveItem(m_profile, i);
    }
    m_items[index] = std::make_unique<CDockItem>();
    m_items[index]->SaveItem(m_profile, index);
    SaveItemCount();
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
