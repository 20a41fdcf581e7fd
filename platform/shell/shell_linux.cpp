#include "platform/shell/shell_linux.h"

#include "platform/shell/command_line.h"
#include "platform/shell/minimize_watch_x11.h"
#include "platform/shell/program_file.h"
#include "platform/shell/spawn.h"
#include "platform/shell/start_gio.h"
#include "platform/shell/wine_loader.h"
#include "platform/windows_dir/dos_path.h"
#include "platform/windows_dir/file_resolver.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A path that stays right after the child has changed its directory.
std::string Absolute(const std::string& path) {
    if (path.empty() || path.front() == '/')
        return path;
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return path;
    std::string absolute = std::string(cwd) + "/" + path;
    ::free(cwd);
    return absolute;
}

// A name that matched no file: "Path was not found." when the directory a
// path names is missing, "File was not found." otherwise.
unsigned MissingFileError(std::string_view file, std::string_view dir) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return kErrorFileNotFound;
    std::string parent(file.substr(0, slash));
    if (parent.front() != '/' && !dir.empty())
        parent = std::string(dir) + "/" + parent;
    struct stat st {};
    if (::stat(parent.c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? kErrorPathNotFound
                                                     : StartErrorFromErrno(errno);
    return S_ISDIR(st.st_mode) ? kErrorFileNotFound : kErrorPathNotFound;
}

unsigned SpawnAndReap(const std::string& path, const std::vector<std::string>& words,
                      std::string_view dir, std::vector<pid_t>& pids) {
    const SpawnResult spawned = SpawnProgram(path, words, dir);
    if (spawned.error)
        return StartErrorFromErrno(spawned.error);
    pids.push_back(spawned.pid);
    ReapChild(spawned.pid);
    return kStarted;
}

// A Windows program runs as "wine PROGRAM WORDS...", with the directory
// asked for; a loader that is named but missing is Wine not installed.
unsigned StartWithWine(const std::string& path, const std::vector<std::string>& words,
                       std::string_view dir, std::vector<pid_t>& pids) {
    const std::optional<std::string> loader = FindWineLoader();
    if (!loader)
        return kErrorNoWine;
    std::vector<std::string> args{path};
    args.insert(args.end(), words.begin(), words.end());
    const unsigned result = SpawnAndReap(*loader, args, dir, pids);
    return result == kErrorFileNotFound ? kErrorNoWine : result;
}

// A file by its kind: a program is spawned, a Windows program goes to
// Wine, anything else opens with its application.
unsigned StartFile(const std::string& path, const std::vector<std::string>& words,
                   std::string_view dir, std::vector<pid_t>& pids) {
    switch (ProgramFileKind(path)) {
    case ProgramFile::kLinux:
        return SpawnAndReap(path, words, dir, pids);
    case ProgramFile::kWindows:
        return StartWithWine(path, words, dir, pids);
    case ProgramFile::kNone:
        break;
    }
    // Windows passes no parameters to a document's application either.
    return OpenWithDefaultApplication(path, dir, pids);
}

} // namespace

unsigned LinuxShell::ShellExecute(HWND, std::string_view file, std::string_view params,
                                  std::string_view dir, int showCmd) {
    return Start(file, SplitCommandLine(params), dir, showCmd);
}

unsigned LinuxShell::WinExec(std::string_view commandLine, int showCmd) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty())
        return kErrorFileNotFound;
    const std::string program = std::move(words.front());
    words.erase(words.begin());
    return Start(program, words, {}, showCmd);
}

unsigned LinuxShell::Start(std::string_view file, const std::vector<std::string>& words,
                           std::string_view givenDir, int showCmd) {
    if (file.empty())
        return kErrorFileNotFound;
    // A working directory given as a DOS path is the folder it stands for;
    // the resolver gets it as given, to match the names in it in any case.
    // Without a Wine prefix a DOS path stands for nothing.
    const std::optional<std::string> dirPath = LinuxPath(givenDir);
    if (!dirPath || (!dirPath->empty() && !IsDirectory(*dirPath)))
        return kErrorPathNotFound;
    const std::string_view dir = *dirPath;
    const std::optional<std::string> found = ResolveFile(file, givenDir);
    if (!found) {
        const std::optional<std::string> path = LinuxPath(file);
        return path ? MissingFileError(*path, dir) : kErrorPathNotFound;
    }
    const std::string path = Absolute(*found);

    // The watch starts listening before the program does, so that not even
    // a quick first window escapes it.
    MinimizeWatch* watch = nullptr;
    if (showCmd == SW_SHOWMINIMIZED || showCmd == SW_SHOWMINNOACTIVE)
        watch = MinimizeWatch::Begin(showCmd == SW_SHOWMINNOACTIVE ? Focus::Leave : Focus::Take);

    std::vector<pid_t> pids;
    unsigned result;
    if (IsDirectory(path))
        result = OpenWithDefaultApplication(path, dir, pids);
    else if (EndsWith(path, ".desktop"))
        result = LaunchDesktopEntry(path, words, dir, pids);
    else
        result = StartFile(path, words, dir, pids);

    if (watch)
        watch->Follow(result == kStarted ? std::move(pids) : std::vector<pid_t>{});
    return result;
}

} // namespace platform
