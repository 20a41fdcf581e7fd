/*
 * Works out which icon theme the desktop uses and finds scalable icons in it. GtkIconThemeNames
 * collects names from the GTK settings files, ChooseIconTheme picks the first installed one, and
 * FindScalableThemeIcon walks from a theme through its parents. The last two take a list of search
 * paths in which earlier folders win. Nothing is cached: files are read anew on each call, and a
 * missing one counts as empty or absent.
 */
#include "platform/icon_theme.h"

#include "platform/file_resolver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr std::string_view kKey = "gtk-icon-theme-name";
// Inheritance chains are short; a longer one loops.
constexpr std::size_t kMaxThemesVisited = 16;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened gives an empty text, so callers need no separate test.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The \r matters for files with Windows line ends: ForEachLine cuts at \n and leaves it behind.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::string_view(" \t\r").find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && std::string_view(" \t\r").find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Calls visit(line) for each line of TEXT, trimmed.
template <typename Visit> void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        // Without a last line break the rest is the line; both steps are held to the size, so
        // "a\nb" gives "a", then "b", and ends.
        std::size_t end = std::min(text.find('\n'), text.size());
        visit(Trim(text.substr(0, end)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// "KEY = VALUE" split at its first "="; nothing for other lines.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    std::size_t equals = line.find('=');
    // An "=" was found by the time front() is called, so the line is not empty.
    if (equals == std::string_view::npos || line.front() == '#')
        return std::nullopt;
    return std::pair{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

std::vector<std::string> SplitList(std::string_view list, char separator) {
    std::vector<std::string> items;
    while (!list.empty()) {
        std::size_t end = std::min(list.find(separator), list.size());
        // Empty items drop out: "a, ,b" gives "a" and "b".
        if (std::string_view item = Trim(list.substr(0, end)); !item.empty())
            items.emplace_back(item);
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return items;
}

struct ThemeIndex {
    std::vector<std::string> inherits;
    std::vector<std::string> scalableFolders;
};

// What an index.theme says of inheritance and of its folders' types.
ThemeIndex ParseThemeIndex(std::string_view text) {
    ThemeIndex index;
    std::string group;
    // Folder groups are named after the folder itself, so the name of a group holding
    // Type=Scalable is the path to search below the theme.
    ForEachLine(text, [&](std::string_view line) {
        if (line.starts_with('[') && line.ends_with(']')) {
            group = line.substr(1, line.size() - 2);
        } else if (auto pair = KeyValue(line)) {
            if (group == "Icon Theme" && pair->first == "Inherits")
                index.inherits = SplitList(pair->second, ',');
            else if (group != "Icon Theme" && pair->first == "Type" && pair->second == "Scalable")
                index.scalableFolders.push_back(group);
        }
    });
    return index;
}

std::optional<std::string> ThemeIndexText(std::string_view theme,
                                          const std::vector<std::string>& searchPaths) {
    // The first base folder with an index decides; indexes of the same theme further on are not
    // merged in.
    for (const std::string& base : searchPaths) {
        std::string path = base + "/" + std::string(theme) + "/index.theme";
        if (Exists(path))
            return ReadText(path);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> IconThemeSearchPaths() {
    std::vector<std::string> paths{Env("HOME") + "/.icons"};
    for (const std::string& dir : XdgDataDirectories())
        paths.push_back(dir + "/icons");
    return paths;
}

std::optional<std::string> GtkSettingsIconTheme(std::string_view text, bool gtkrc) {
    std::optional<std::string> name;
    // A gtkrc has no groups, so its keys count from the first line on; in a settings.ini only
    // those below [Settings] do.
    bool inSettings = gtkrc;
    ForEachLine(text, [&](std::string_view line) {
        if (!gtkrc && line.starts_with('[')) {
            inSettings = line == "[Settings]";
        } else if (auto pair = KeyValue(line); pair && inSettings && pair->first == kKey) {
            // A later line replaces an earlier one, while an empty value leaves the name found so
            // far.
            if (std::string_view value = Unquote(pair->second); !value.empty())
                name = std::string(value);
        }
    });
    return name;
}

std::vector<std::string> GtkIconThemeNames() {
    std::string configHome = Env("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = Env("HOME") + "/.config";
    std::string configDirs = Env("XDG_CONFIG_DIRS");
    if (configDirs.empty())
        configDirs = "/etc/xdg";
    // The order is the order of preference, as ChooseIconTheme takes the first installed name: the
    // user's files come before the system's, and settings.ini before gtkrc within each.
    std::vector<std::pair<std::string, bool>> files{
        {configHome + "/gtk-3.0/settings.ini", false},
        {configHome + "/gtk-4.0/settings.ini", false},
        {Env("HOME") + "/.gtkrc-2.0", true},
    };
    for (const std::string& dir : SplitList(configDirs, ':')) {
        files.emplace_back(dir + "/gtk-3.0/settings.ini", false);
        files.emplace_back(dir + "/gtk-4.0/settings.ini", false);
    }
    files.emplace_back("/etc/gtk-2.0/gtkrc", true);
    std::vector<std::string> names;
    for (const auto& [path, gtkrc] : files)
        if (auto name = GtkSettingsIconTheme(ReadText(path), gtkrc))
            names.push_back(*name);
    return names;
}

std::string ChooseIconTheme(const std::vector<std::string>& candidates,
                            const std::vector<std::string>& searchPaths) {
    auto installed = [&](const std::string& name) {
        // A name that leaves its folder is no theme.
        return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
               ThemeIndexText(name, searchPaths).has_value();
    };
    for (const std::string& name : candidates)
        if (installed(name))
            return name;
    // hicolor is given back even when no index of it was found, so a caller gets a name in any
    // case.
    return installed("Adwaita") ? "Adwaita" : "hicolor";
}

std::optional<std::string> FindScalableThemeIcon(std::string_view theme, std::string_view name,
                                                 std::string_view extension,
                                                 const std::vector<std::string>& searchPaths) {
    // Breadth first: a theme inheriting B and C is searched itself, then B, then C, and only then
    // the parents of B.
    std::vector<std::string> queue{std::string(theme)};
    std::vector<std::string> visited;
    while (visited.size() < kMaxThemesVisited) {
        // Every theme falls back on hicolor at the end.
        if (queue.empty() && std::ranges::find(visited, "hicolor") == visited.end())
            queue.emplace_back("hicolor");
        if (queue.empty())
            break;
        std::string current = queue.front();
        queue.erase(queue.begin());
        // Two themes may share a parent or inherit each other; a name is searched just once.
        if (std::ranges::find(visited, current) != visited.end())
            continue;
        visited.push_back(current);
        auto text = ThemeIndexText(current, searchPaths);
        if (!text)
            continue;
        ThemeIndex index = ParseThemeIndex(*text);
        // The folder list comes from one index, yet it is tried under every base, so icons a user
        // adds in ~/.icons are found even with no index.theme beside them.
        for (const std::string& base : searchPaths) {
            std::string themeDir = base + "/" + current;
            if (!Exists(themeDir))
                continue;
            for (const std::string& folder : index.scalableFolders) {
                std::string path = themeDir + "/" + folder + "/" + std::string(name) + std::string(extension);
                if (Exists(path))
                    return path;
            }
        }
        queue.insert(queue.end(), index.inherits.begin(), index.inherits.end());
    }
    return std::nullopt;
}

} // namespace platform
