#include "platform/windows_dir/windows_dir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Makes the directory PATH and flushes its entry in its parent, so that a
// file written into it next survives a crash with the directory around it.
bool MakeDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0)
        return errno == EEXIST;
    const std::size_t slash = path.rfind('/');
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

} // namespace

std::string WindowsDirectory() {
    if (std::string dir = FromEnv("QUAYLET_WINDIR"); !dir.empty())
        return dir;
    if (std::string config = FromEnv("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/')
        return config + "/quaylet";
    return FromEnv("HOME") + "/.config/quaylet";
}

std::string WinePrefix() {
    if (std::string prefix = FromEnv("WINEPREFIX"); !prefix.empty())
        return prefix;
    return FromEnv("HOME") + "/.wine";
}

bool CreateWindowsDirectory(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Parents such as ~/.config get the usual 0700 too; they are private.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (!MakeDirectory(path.substr(0, slash)))
            return false;
    }
    if (!MakeDirectory(path))
        return false;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
