#pragma once
// The program's file name as configuration files and items name it: a shell
// value holding it names the dock, and as an icon file it means the running
// program.

#include <string_view>

namespace platform {

inline constexpr std::string_view kProgramFile = "quaylet.exe";

} // namespace platform
