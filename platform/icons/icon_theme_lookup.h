#pragma once
// Finds the file of a named icon in the user's freedesktop icon theme, the
// themes it inherits and hicolor, then in the unthemed pixmaps folders,
// choosing the folder whose size fits best. Each theme folder's contents
// are read once, from its icon-theme.cache when that is current, else by
// listing the folders its index.theme names; a lookup then costs no file
// system calls, however many folders a theme has. Qt-free.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IconThemeLookup final {
public:
    // THEME first; SEARCH_PATHS as IconThemeSearchPaths gives them;
    // PIXMAP_PATHS hold icons outside every theme.
    IconThemeLookup(std::string theme, std::vector<std::string> searchPaths,
                    std::vector<std::string> pixmapPaths);
    ~IconThemeLookup();

    // The PNG, SVG, compressed SVG or XPM file of icon NAME that fits SIDE
    // pixels best; nothing when no theme and no pixmaps folder has one.
    std::optional<std::string> Find(std::string_view name, int side);

private:
    struct Theme;

    const Theme& ThemeAt(std::size_t position);

    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_pixmapPaths;
    std::vector<std::string> m_chain; // theme names in lookup order, grown as read
    std::vector<std::unique_ptr<Theme>> m_themes;
};

// The folders (relative to the theme folder) and file extensions that an
// icon-theme.cache of GTK lists for icon NAME; nothing when DATA is no such
// cache. Exposed for its tests.
std::optional<std::vector<std::pair<std::string, std::string>>>
GtkIconCacheEntries(std::string_view data, std::string_view name);

} // namespace platform
