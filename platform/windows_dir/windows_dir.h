#pragma once
// The Windows directory: where quaylet.ini, system.ini and win.ini live.
// $QUAYLET_WINDIR, else $XDG_CONFIG_HOME/quaylet, else ~/.config/quaylet,
// where ~ is the user's home folder (HomeDirectory). Without a home folder
// there is only the directory the environment names: nothing is ever made
// in the root folder instead.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The user's home folder: $HOME, else the one the password database gives
// the user; none when neither names one (unset, empty or the root folder).
std::optional<std::string> HomeDirectory();

// The directory's path as the environment names it (not created); none
// without a home folder to put the default in.
std::optional<std::string> WindowsDirectory();

// Why there is no Windows directory, in one sentence, naming what to set.
std::string NoWindowsDirectoryReason();

// NAME in the Windows directory; none without one.
std::optional<std::string> InWindowsDirectory(std::string_view name);

// The Wine prefix, whose drives DOS paths name: $WINEPREFIX when set, else
// ~/.wine; none without a home folder, and then DOS paths name no file.
std::optional<std::string> WinePrefix();

// Creates the directory (mode 0700) and its missing parents; true when it
// exists afterwards.
bool CreateWindowsDirectory(const std::string& path);

} // namespace platform
