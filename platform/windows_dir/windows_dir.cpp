#include "platform/windows_dir/windows_dir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A home of "/" is no home: what goes into it would go into the root folder,
// where a dock run as root would make /.config.
std::optional<std::string> IfHome(std::string path) {
    if (path.find_first_not_of('/') == std::string::npos)
        return std::nullopt;
    return path;
}

// The home the password database gives the user; empty when it has no entry
// for the user or cannot be read.
std::string PasswordHome() {
    constexpr std::size_t kMaxBuffer = 1 << 20;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // The entry's strings go into the buffer: one too small for them is
        // doubled, up to a size no real entry needs.
        if (error == ERANGE && buffer.size() < kMaxBuffer) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return error == 0 && found && found->pw_dir ? found->pw_dir : "";
    }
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

std::optional<std::string> HomeDirectory() {
    if (std::optional<std::string> home = IfHome(FromEnv("HOME")))
        return home;
    return IfHome(PasswordHome());
}

std::optional<std::string> WindowsDirectory() {
    if (std::string dir = FromEnv("QUAYLET_WINDIR"); !dir.empty())
        return dir;
    if (std::string config = FromEnv("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/')
        return config + "/quaylet";
    if (std::optional<std::string> home = HomeDirectory())
        return *home + "/.config/quaylet";
    return std::nullopt;
}

std::string NoWindowsDirectoryReason() {
    return "no Windows directory: neither HOME nor the password database names a home folder "
           "for user " +
           std::to_string(::getuid()) + "; set QUAYLET_WINDIR or HOME";
}

std::optional<std::string> InWindowsDirectory(std::string_view name) {
    std::optional<std::string> dir = WindowsDirectory();
    if (dir)
        *dir += "/" + std::string(name);
    return dir;
}

std::optional<std::string> WinePrefix() {
    if (std::string prefix = FromEnv("WINEPREFIX"); !prefix.empty())
        return prefix;
    if (std::optional<std::string> home = HomeDirectory())
        return *home + "/.wine";
    return std::nullopt;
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
