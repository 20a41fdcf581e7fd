/*
 * Settles the name of the icon theme to use. GtkIconThemeNames gathers names from the settings
 * files in order of precedence, parsing each text with GtkSettingsIconTheme. ChooseIconTheme takes
 * the first name it is handed for which ThemeIndexFile finds an index.theme. Nothing is kept
 * between calls: the environment and the files are read anew each time.
 */
#include "platform/icons/icon_theme.h"

#include "platform/icons/key_file.h"
#include "platform/windows_dir/file_resolver.h"

#include <cstdlib>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr std::string_view kKey = "gtk-icon-theme-name";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Takes off one pair of quotes, so "Adwaita" in quotes gives the bare name; a lone quote character
// is shorter than two and stays as it is.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::optional<std::string> ThemeIndexFile(std::string_view theme,
                                          const std::vector<std::string>& searchPaths) {
    for (const std::string& base : searchPaths) {
        std::string path = base + "/" + std::string(theme) + "/index.theme";
        if (Exists(path))
            return path;
    }
    return std::nullopt;
}

std::vector<std::string> IconThemeSearchPaths() {
    std::vector<std::string> paths{Env("HOME") + "/.icons"};
    for (const std::string& dir : XdgDataDirectories())
        paths.push_back(dir + "/icons");
    return paths;
}

std::optional<std::string> GtkSettingsIconTheme(std::string_view text, bool gtkrc) {
    std::optional<std::string> name;
    // A GTK 2 rc file is read without groups, so its lines count from the start.
    bool inSettings = gtkrc;
    ForEachLine(text, [&](std::string_view line) {
        if (!gtkrc && line.starts_with('[')) {
            inSettings = line == "[Settings]";
        } else if (auto pair = KeyValue(line); pair && inSettings && pair->first == kKey) {
            // An empty value, quoted or not, is passed over and leaves an earlier name standing.
            if (std::string_view value = Unquote(pair->second); !value.empty())
                name = std::string(value);
        }
    });
    return name;
}

std::vector<std::string> GtkIconThemeNames() {
    std::string configHome = Env("XDG_CONFIG_HOME");
    // Env gives an empty string for an unset variable, so unset and empty both take the default.
    if (configHome.empty())
        configHome = Env("HOME") + "/.config";
    std::string configDirs = Env("XDG_CONFIG_DIRS");
    if (configDirs.empty())
        configDirs = "/etc/xdg";
    // The order is the precedence; the flag marks GTK 2 rc syntax.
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
        if (auto name = GtkSettingsIconTheme(ReadWholeFile(path), gtkrc))
            names.push_back(*name);
    return names;
}

std::string ChooseIconTheme(const std::vector<std::string>& candidates,
                            const std::vector<std::string>& searchPaths) {
    auto installed = [&](const std::string& name) {
        // A name that leaves its folder is no theme.
        return !name.empty() && name.find('/') == std::string::npos && name != "." &&
               name != ".." && ThemeIndexFile(name, searchPaths).has_value();
    };
    for (const std::string& name : candidates)
        if (installed(name))
            return name;
    // The last resort is returned without checking that it is installed.
    return installed("Adwaita") ? "Adwaita" : "hicolor";
}

} // namespace platform
