#pragma once
// Where the dock's configuration lives: the file, named without a directory
// so that it lies in the Windows directory, and its two sections.

#include <string_view>

namespace config {

inline constexpr std::string_view kIniFile = "quaylet.ini";
inline constexpr std::string_view kPreferencesSection = "Preferences";
inline constexpr std::string_view kMainDockSection = "Main Dock";

} // namespace config
