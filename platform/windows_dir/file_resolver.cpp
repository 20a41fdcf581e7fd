#include "platform/windows_dir/file_resolver.h"

#include "platform/windows_dir/dos_path.h"
#include "platform/windows_dir/windows_dir.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> IfExists(std::optional<std::string> path) {
    if (path && Exists(*path))
        return path;
    return std::nullopt;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string Join(std::string_view dir, std::string_view name) {
    std::string path(dir);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Calls visit for each element of a colon-separated list, skipping empty ones,
// until visit returns a value.
template <typename Visit>
std::optional<std::string> ForEachInList(std::string_view list, Visit visit) {
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        std::string_view element = list.substr(0, colon);
        if (!element.empty())
            if (auto found = visit(element))
                return found;
        if (colon == std::string_view::npos)
            break;
        list.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of desktop ID ID below DIR: an entry in a subfolder has the
// folder's name and a "-" before its own ("kde-konsole.desktop" may be
// kde/konsole.desktop), so each "-" may stand for a folder that exists.
std::optional<std::string> FindDesktopIdIn(const std::string& dir, std::string_view id) {
    if (std::string path = Join(dir, id); Exists(path))
        return path;
    for (std::size_t dash = id.find('-'); dash != std::string_view::npos;
         dash = id.find('-', dash + 1))
        if (std::string folder = Join(dir, id.substr(0, dash)); IsDirectory(folder))
            if (auto path = FindDesktopIdIn(folder, id.substr(dash + 1)))
                return path;
    return std::nullopt;
}

// NAME in DIR: a DOS folder's entries match in any case, as they do on
// Windows; none for a DOS folder without a Wine prefix.
std::optional<std::string> InDirectory(std::string_view dir, std::string_view name) {
    if (IsDosPath(dir))
        return LinuxPath(std::string(dir) + "\\" + std::string(name));
    return Join(dir, name);
}

// A Windows program that Wine brings, found last: NAME as it is when it has
// an extension, else NAME.EXE, as Windows completes a program's name.
std::optional<std::string> FindInWineWindowsFolders(std::string_view name) {
    if (name.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string file(name);
    if (file.find('.') == std::string::npos)
        file += ".exe";
    for (const char* folder : {"C:\\windows\\", "C:\\windows\\system32\\"})
        if (std::optional<std::string> path = LinuxPath(folder + file);
            path && IsRegularFile(*path))
            return path;
    return std::nullopt;
}

} // namespace

std::vector<std::string> XdgDataDirectories() {
    std::string dataHome = Env("XDG_DATA_HOME");
    if (dataHome.empty())
        if (const std::optional<std::string> home = HomeDirectory())
            dataHome = *home + "/.local/share";
    std::string dataDirs = Env("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    std::vector<std::string> dirs;
    ForEachInList(dataHome + ":" + dataDirs,
                  [&](std::string_view dir) -> std::optional<std::string> {
                      dirs.emplace_back(dir);
                      return std::nullopt;
                  });
    return dirs;
}

std::optional<std::string> FindOnPath(std::string_view name) {
    return ForEachInList(Env("PATH"), [&](std::string_view pathDir) -> std::optional<std::string> {
        std::string candidate = Join(pathDir, name);
        if (IsExecutableFile(candidate))
            return candidate;
        return std::nullopt;
    });
}

std::optional<std::string> FindDesktopEntry(std::string_view file) {
    std::string entry(file);
    if (entry.empty() || entry.find('/') != std::string::npos)
        return std::nullopt;
    constexpr std::string_view kSuffix = ".desktop";
    if (entry.size() < kSuffix.size() ||
        entry.compare(entry.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        entry += kSuffix;
    for (const std::string& dir : XdgDataDirectories())
        if (auto path = FindDesktopIdIn(Join(dir, "applications"), entry))
            return path;
    return std::nullopt;
}

std::optional<std::string> ResolveFile(std::string_view name, std::string_view dir) {
    if (name.empty())
        return std::nullopt;
    if (IsDosPath(name))
        return IfExists(LinuxPath(name));
    if (name.find('/') != std::string_view::npos)
        return IfExists((name.front() == '/' || dir.empty()) ? std::string(name)
                                                             : InDirectory(dir, name));
    if (const std::optional<std::string> local =
            IfExists(dir.empty() ? std::string(name) : InDirectory(dir, name))) {
        // A bare name found in the current directory is given back as a
        // path, so nothing later looks it up on PATH again.
        return dir.empty() ? "./" + *local : local;
    }
    if (std::optional<std::string> inWindows = IfExists(InWindowsDirectory(name)))
        return inWindows;
    if (auto onPath = FindOnPath(name))
        return onPath;
    if (auto entry = FindDesktopEntry(name))
        return entry;
    return FindInWineWindowsFolders(name);
}

} // namespace platform
