# What dropped files do to an item's start and to the item itself.
target_sources(quaylet_core PRIVATE dropped_files.cpp)
