/*
 * Picks the configuration directory from the environment and creates it on request.
 * WindowsDirectory only builds a path and leaves the disk alone; CreateWindowsDirectory makes the
 * missing levels, parents first.
 */
#include "platform/windows_dir.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace platform {

namespace {

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string WindowsDirectory() {
    if (std::string dir = FromEnv("QUAYLET_WINDIR"); !dir.empty())
        return dir;
    // The XDG rules have relative values ignored, so one falls through to HOME.
    if (std::string config = FromEnv("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/')
        return config + "/quaylet";
    return FromEnv("HOME") + "/.config/quaylet";
}

bool CreateWindowsDirectory(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Parents such as ~/.config get the usual 0700 too; they are private.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // EEXIST also comes back for a plain file of that name; only this check tells it from a
    // directory.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
