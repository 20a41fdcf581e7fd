/*
 * Turns the file name a profile call gives into a path on disk. A bare name is placed in the
 * Windows directory, and if nothing has that exact spelling, a directory scan looks for one that
 * differs only in ASCII case; names with a slash are used as given. Symbolic links are resolved
 * separately by FollowSymlinks, and the remaining helpers split paths purely as text.
 */
#include "platform/profile/profile_path.h"

#include "platform/profile/profile_values.h"
#include "platform/text/ascii_case.h"

#include <algorithm>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Links are followed at most this far, as the kernel does.
constexpr int kMaxLinkDepth = 40;

// A file in DIRECTORY whose name equals NAME without regard to ASCII case, the
// first in byte order when several do.
std::optional<std::string> FindCaseInsensitive(const std::string& directory,
                                               std::string_view name) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view candidate(entry->d_name);
        // readdir returns entries in no fixed order, so keeping the smallest match makes the
        // choice repeatable.
        if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best))
            best = std::string(candidate);
    }
    ::closedir(dir);
    return best;
}

} // namespace

bool IsBareProfileName(std::string_view file) {
    return !file.empty() && file.find('/') == std::string_view::npos;
}

std::string ProfilePath(const std::string& windowsDirectory, std::string_view file) {
    return IsBareProfileName(file) ? windowsDirectory + "/" + std::string(file) : std::string(file);
}

std::optional<std::string> FindCaseVariant(const std::string& windowsDirectory,
                                           std::string_view file) {
    if (!IsBareProfileName(file))
        return std::nullopt;
    std::optional<std::string> name = FindCaseInsensitive(windowsDirectory, file);
    return name ? std::optional<std::string>(windowsDirectory + "/" + *name) : std::nullopt;
}

std::string ResolveProfilePath(const std::string& windowsDirectory, std::string_view file) {
    std::string path = ProfilePath(windowsDirectory, file);
    struct stat st {};
    // lstat, not stat, so a dangling link under the exact name still counts as present and wins
    // over a case variant.
    if (::lstat(path.c_str(), &st) == 0)
        return path;
    return FindCaseVariant(windowsDirectory, file).value_or(path);
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FollowSymlinks(std::string path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st {};
        // A missing path ends the walk too, so a dangling link yields the path it points to.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // Some file systems report size 0 for a link, hence the spare bytes; a result that fills
        // the buffer may be cut short and is rejected below.
        std::string target(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 256, '\0');
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's own directory: /a/x.ini pointing to ../b.ini
        // becomes /a/../b.ini.
        path = target.starts_with('/') ? target : DirectoryOf(path) + "/" + target;
    }
    return path;
}

} // namespace platform
