# The string table as constexpr data.
target_sources(quaylet_core PRIVATE strings.cpp)
