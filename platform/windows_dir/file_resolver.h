#pragma once
// Finds the file a program or icon name stands for, the one rule that both
// program starts and icon extraction follow, so an item that starts also
// finds its icon.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A DOS path ("C:\GAMES\SOL.EXE", dos_path.h) is a file of the Wine prefix.
// A name holding "/" is a path, taken relative to DIR when DIR is given and
// the name is relative. A bare name is looked for in DIR (or the current
// directory when DIR is empty), then in the Windows directory, then as an
// executable on PATH, then as NAME.desktop (or NAME itself when it ends in
// .desktop) among the applications of the XDG data directories, and last
// as a program of Wine's C:\windows and C:\windows\system32 (NAME.EXE, or
// NAME when it has an extension). DIR may be a DOS path too, whose entries
// match in any case.
// Returns the path found, which exists; nothing when no file matched.
std::optional<std::string> ResolveFile(std::string_view name, std::string_view dir);

// The path of the desktop entry FILE (a desktop ID such as "firefox" or
// "firefox.desktop") in the applications folders of the XDG data
// directories, user folder first; "-" in the ID may stand for a subfolder
// ("kde-konsole.desktop" is also kde/konsole.desktop).
std::optional<std::string> FindDesktopEntry(std::string_view file);

// The XDG data directories, user folder first: $XDG_DATA_HOME (default
// ~/.local/share), then each of $XDG_DATA_DIRS (default /usr/local/share
// and /usr/share).
std::vector<std::string> XdgDataDirectories();

// The executable file NAME (a bare name) on $PATH.
std::optional<std::string> FindOnPath(std::string_view name);

} // namespace platform
