#pragma once
// The program's string table: the texts the dock loads by number. The table
// itself is constexpr data in strings.cpp; LoadString looks an entry up.

#include <string_view>

namespace res {

inline constexpr int kIdsVersion = 250; // the version the About box shows
inline constexpr int kIdsDate = 251;    // the release date beside it

// The text of entry ID, or the empty text when the table has no such entry.
std::string_view LoadString(int id);

} // namespace res
