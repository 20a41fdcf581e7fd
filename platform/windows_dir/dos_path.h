#pragma once
// Drive-letter paths, as a configuration written on Windows names its files
// ("C:\WINDOWS\NOTEPAD.EXE"), and the files they stand for in the Wine
// prefix: each drive is the link of its letter in the prefix's dosdevices
// folder, and each name below it matches a file in any case, as Windows
// matches names. Settings keep their text; only the file is found here.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when NAME starts with a drive letter and a colon ("C:\GAMES", "d:").
bool IsDosPath(std::string_view name);

// The Linux path of the DOS path NAME in the Wine prefix PREFIX.
// Backslashes and slashes separate names, and what follows the colon starts
// at the root of the drive ("C:GAMES" is "C:\GAMES"); "." and ".." go by
// name, as on Windows, and never above the drive. Each name takes the entry
// that matches it without regard to case (the exact one first, then the one
// in lower case, then the first in byte order), and a name that matches
// none stays as written, so the path exists only when every name matched,
// and where it stops existing tells a missing folder from a missing file.
std::string DosPathInPrefix(std::string_view name, std::string_view prefix);

// NAME as a Linux path: a DOS path mapped through WinePrefix()
// (windows_dir.h), none when there is no prefix and so no drive; any other
// name as it is.
std::optional<std::string> LinuxPath(std::string_view name);

} // namespace platform
