#pragma once
// The Windows directory: where quaylet.ini, system.ini and win.ini live.
// $QUAYLET_WINDIR, else $XDG_CONFIG_HOME/quaylet, else ~/.config/quaylet.

#include <string>

namespace platform {

// The directory's path as the environment names it (not created).
std::string WindowsDirectory();

// The Wine prefix, whose drives DOS paths name: $WINEPREFIX when set, else
// ~/.wine.
std::string WinePrefix();

// Creates the directory (mode 0700) and its missing parents; true when it
// exists afterwards.
bool CreateWindowsDirectory(const std::string& path);

} // namespace platform
