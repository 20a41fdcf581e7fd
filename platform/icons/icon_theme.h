#pragma once
// Which freedesktop icon theme the user has chosen: the name as desktops
// publish it (XSETTINGS, then the GTK settings files) and the installed
// themes to fall back on. Finding icons in it is icon_theme_lookup.h's job.
// Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folders icon themes are installed in, in lookup order: ~/.icons,
// then the icons folder of each XDG data directory.
std::vector<std::string> IconThemeSearchPaths();

// The value of gtk-icon-theme-name in TEXT, a GTK 3 or 4 settings.ini (its
// [Settings] group) or, with GTKRC, a GTK 2 rc file; the last one counts,
// as it does for GTK.
std::optional<std::string> GtkSettingsIconTheme(std::string_view text, bool gtkrc = false);

// The theme names the GTK settings files give, in the order they count:
// $XDG_CONFIG_HOME/gtk-3.0/settings.ini, gtk-4.0/settings.ini,
// ~/.gtkrc-2.0, then the same two settings.ini files of $XDG_CONFIG_DIRS
// (default /etc/xdg) and /etc/gtk-2.0/gtkrc.
std::vector<std::string> GtkIconThemeNames();

// The first of CANDIDATES installed in one of SEARCH_PATHS (it has an
// index.theme there), else Adwaita when installed, else hicolor, which
// every theme falls back on.
std::string ChooseIconTheme(const std::vector<std::string>& candidates,
                            const std::vector<std::string>& searchPaths);

// The index.theme of THEME in the first of SEARCH_PATHS that has one.
std::optional<std::string> ThemeIndexFile(std::string_view theme,
                                          const std::vector<std::string>& searchPaths);

} // namespace platform
