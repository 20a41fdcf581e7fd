# The popup menus as constexpr tables, shared by the dock and its tests.
target_sources(quaylet_core PRIVATE menus.cpp)
