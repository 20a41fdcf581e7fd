/*
 * Passes help calls as lines of text to a separate viewer, over a socket that serves as its
 * standard input. WinHelp checks the call and tries the open channel; if that fails, it starts a
 * new viewer and sends the whole line again, once. m_channel tells whether a viewer is connected:
 * it is negative when there is none.
 */
#include "platform/help/help_process.h"

#include "platform/help/help_request.h"
#include "platform/shell/spawn.h"
#include "platform/shell/start_gio.h"
#include "platform/text/ascii_case.h"

#include <cerrno>
#include <climits>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* kViewerName = "/quaylet-help";

bool IsExecutable(const std::string& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so the length bounds the view: "/opt/q/bin/quaylet"
    // gives "/opt/q/bin".
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string_view exe(path, std::size_t(length));
    return std::string(exe.substr(0, exe.rfind('/')));
}

} // namespace

std::string FindHelpViewer() {
    const std::string dir = ExecutableDirectory();
    for (std::string candidate :
         {dir + kViewerName, dir + "/" QUAYLET_HELP_VIEWER_FROM_BINDIR + kViewerName})
        if (IsExecutable(candidate))
            return candidate;
    return {};
}

HelpProcess::HelpProcess(std::string_view helpFile, std::string viewer,
                         std::vector<std::string> viewerArgs)
    : m_helpFile(helpFile), m_viewer(std::move(viewer)), m_viewerArgs(std::move(viewerArgs)) {}

HelpProcess::~HelpProcess() {
    CloseViewer();
}

bool HelpProcess::WinHelp(HWND, std::string_view helpFile, unsigned command,
                          std::string_view keyword) {
    if (command == HELP_QUIT) {
        CloseViewer();
        return true;
    }
    if (!EqualIgnoringCase(helpFile, m_helpFile))
        return false;
    if (command != HELP_CONTENTS && command != HELP_HELPONHELP && command != HELP_KEY &&
        command != HELP_PARTIALKEY)
        return false;
    // Formatted before anything is started, so a keyword with a line break fails without launching
    // a viewer.
    const std::optional<std::string> line = FormatHelpRequest(command, keyword);
    if (!line)
        return false;
    if (m_channel >= 0 && Send(*line))
        return true;
    // The viewer has gone (killed, or it failed): a new one takes the call.
    CloseViewer();
    return StartViewer() && Send(*line);
}

bool HelpProcess::StartViewer() {
    if (m_viewer.empty())
        return false;
    int ends[2];
    // ends[0] stays here, ends[1] becomes the viewer's input. Our copy of ends[1] is closed after
    // the spawn, or a dead viewer would not show as EPIPE. Close-on-exec keeps ends[0] out of
    // other programs, where it would hold the viewer's input open after CloseViewer.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const SpawnResult spawned = SpawnProgram(m_viewer, m_viewerArgs, {}, ends[1]);
    ::close(ends[1]);
    if (spawned.error) {
        ::close(ends[0]);
        return false;
    }
    ReapChild(spawned.pid);
    m_channel = ends[0];
    return true;
}

bool HelpProcess::Send(const std::string& line) {
    std::string_view rest = line;
    // A stream socket may take only part of the line, so the loop goes on with the rest.
    while (!rest.empty()) {
        // A socket, not a pipe: a viewer that has gone is EPIPE, not SIGPIPE.
        const ssize_t sent = ::send(m_channel, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        rest.remove_prefix(std::size_t(sent));
    }
    return true;
}

// The viewer reads the end of its input as the program's HELP_QUIT.
void HelpProcess::CloseViewer() {
    // The -1 set below makes a second call do nothing, as when the destructor follows HELP_QUIT.
    if (m_channel >= 0)
        ::close(m_channel);
    m_channel = -1;
}

} // namespace platform
