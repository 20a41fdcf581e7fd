# The preferences record, the items, the item list and the item line codec.
target_sources(quaylet_core PRIVATE dock_prefs.cpp dock_item.cpp dock_item_list.cpp item_line.cpp)
