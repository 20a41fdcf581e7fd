#pragma once
// CDockItemList: the dock's items in order, at most kMaxItems, and the item
// count of [Main Dock]. It owns the items; every insertion and deletion
// rewrites the moved lines and the count at once. Icons are left to the dock
// window.

#include "config/dock_item.h"
#include "platform/profile/profile.h"

#include <array>
#include <cstdint>
#include <memory>

class CDockItemList final {
public:
    static constexpr int kMaxItems = 50;

    // Holds no items until LoadItems.
    explicit CDockItemList(platform::Profile& profile);
    CDockItemList(const CDockItemList&) = delete;
    CDockItemList& operator=(const CDockItemList&) = delete;

    // Reads the count and that many lines; a count above kMaxItems gives
    // kMaxItems items, a negative count none. A count of 0 is left to the
    // dock window.
    void LoadItems();
    // INDEX -1 appends an empty item; INDEX 0 to m_nItems - 1 inserts one
    // before that item. Writes the new last line, the count, then the other
    // moved lines and the new one from the bottom up. Returns 1, or 0 and
    // changes nothing when the list already holds kMaxItems items.
    int InsertItem(int index);
    // Frees the item at INDEX (0 to m_nItems - 1), moves the ones below up
    // (lines from the top down), then writes the count, last, so that a
    // write cut short shows an item twice rather than none. The old last
    // line stays in the file beyond the count. Returns 1.
    int DeleteItem(int index);

    // "Number Of Items", 0 when missing; the list is not changed.
    std::int16_t LoadItemCount();
    // Writes m_nItems as "Number Of Items".
    void SaveItemCount();

    std::int16_t m_nItems = 0;
    // Slots 0 to m_nItems - 1 hold the items; the rest are empty.
    std::array<std::unique_ptr<CDockItem>, kMaxItems> m_items;

private:
    platform::Profile& m_profile;
};
