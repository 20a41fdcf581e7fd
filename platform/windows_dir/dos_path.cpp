#include "platform/windows_dir/dos_path.h"

#include "platform/text/ascii_case.h"
#include "platform/windows_dir/windows_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The names of the path below the drive, with "." and ".." taken away by
// name, as Windows does before it looks at a file.
std::vector<std::string_view> NamesBelowDrive(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        std::size_t end = 0;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string_view name = path.substr(0, end);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        path.remove_prefix(end == path.size() ? end : end + 1);
    }
    return names;
}

bool HasEntry(const std::string& dir, const std::string& name) {
    struct stat st {};
    return ::lstat((dir + "/" + name).c_str(), &st) == 0;
}

// The entry of DIR that NAME stands for: NAME itself when DIR holds it,
// else NAME in lower case (Wine names its own files so, and asking for it
// spares reading the folder), else the first in byte order of the entries
// that match it without regard to case, else NAME as it is.
std::string MatchEntry(const std::string& dir, std::string_view name) {
    std::string exact(name);
    if (HasEntry(dir, exact))
        return exact;
    std::string lower = exact;
    for (char& c : lower)
        c = AsciiLower(c);
    if (lower != exact && HasEntry(dir, lower))
        return lower;
    DIR* entries = ::opendir(dir.c_str());
    if (!entries)
        return exact;
    std::string match;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view candidate = entry->d_name;
        if (EqualIgnoringCase(candidate, name) && (match.empty() || candidate < match))
            match = candidate;
    }
    ::closedir(entries);
    return match.empty() ? exact : match;
}

} // namespace

bool IsDosPath(std::string_view name) {
    return name.size() >= 2 && AsciiLower(name[0]) >= 'a' && AsciiLower(name[0]) <= 'z' &&
           name[1] == ':';
}

std::string DosPathInPrefix(std::string_view name, std::string_view prefix) {
    std::string path(prefix);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    path += "/dosdevices";
    const char drive[] = {AsciiLower(name[0]), ':'};
    path += "/" + MatchEntry(path, std::string_view(drive, sizeof drive));
    for (const std::string_view part : NamesBelowDrive(name.substr(2)))
        path += "/" + MatchEntry(path, part);
    return path;
}

std::optional<std::string> LinuxPath(std::string_view name) {
    if (!IsDosPath(name))
        return std::string(name);
    const std::optional<std::string> prefix = WinePrefix();
    if (!prefix)
        return std::nullopt;
    return DosPathInPrefix(name, *prefix);
}

} // namespace platform
