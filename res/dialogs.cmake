# The dialog templates as constexpr tables, shared by the class library's
# dialog builder and the tests.
target_sources(quaylet_core PRIVATE dialogs.cpp)
