/*
 * The kind is decided by opening the file, making sure it is a regular one and comparing up to
 * four leading bytes with known signatures; the name is consulted only when no signature matches.
 */
#include "platform/shell/program_file.h"

#include "platform/text/ascii_case.h"

#include <array>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The names Windows starts as programs, compared without regard to case.
constexpr std::array<std::string_view, 4> kWindowsProgramExtensions{".exe", ".com", ".bat", ".cmd"};

bool HasWindowsProgramName(std::string_view path) {
    for (std::string_view extension : kWindowsProgramExtensions) {
        // The path must be longer than the extension, so a bare ".exe" does not match.
        if (path.size() > extension.size() &&
            EqualIgnoringCase(path.substr(path.size() - extension.size()), extension))
            return true;
    }
    return false;
}

} // namespace

ProgramFile ProgramFileKind(const std::string& path) {
    // Not blocking keeps a FIFO or a device from holding up the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ProgramFile::kNone;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char head[4] = {};
    // Anything but a regular file takes the same -1 as a failed read and so ends as kNone.
    const ssize_t got = regular ? ::read(fd, head, sizeof head) : -1;
    ::close(fd);
    if (got < 0)
        return ProgramFile::kNone;
    // Content is tested before the name: a file named run.bat that begins with "#!" is kLinux. An
    // empty file has got == 0, passes every signature test and is judged by its name.
    if (got >= 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F')
        return ProgramFile::kLinux;
    if (got >= 2 && head[0] == '#' && head[1] == '!')
        return ProgramFile::kLinux;
    if (got >= 2 && head[0] == 'M' && head[1] == 'Z')
        return ProgramFile::kWindows;
    return HasWindowsProgramName(path) ? ProgramFile::kWindows : ProgramFile::kNone;
}

} // namespace platform
