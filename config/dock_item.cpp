/*
 * Loads and saves one item as a single line of quaylet.ini, through the codec of item_line.h.
 */
#include "config/dock_item.h"

#include "config/ini_names.h"
#include "config/item_line.h"

// Here n counts from 0, while ItemKey counts from 1: n = 0 reads "Item #1".
void CDockItem::LoadItem(platform::Profile& profile, int n) {
    const std::string line = profile.GetPrivateProfileString(
        config::kMainDockSection, config::ItemKey(n), config::kEmptyItemLine, config::kIniFile);
    config::ParseItemLine(line, *this);
}

void CDockItem::SaveItem(platform::Profile& profile, int n) const {
    profile.WritePrivateProfileString(config::kMainDockSection, config::ItemKey(n),
                                      config::FormatItemLine(*this), config::kIniFile);
}
