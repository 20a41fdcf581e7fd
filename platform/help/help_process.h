#pragma once
// The help service of the program: its help window runs in a viewer
// process of its own (quaylet-help), so that the window takes input while
// one of the program's modal dialogs is open and outlives the dialog. The
// viewer is started at the first call and every later call goes to it over
// its standard input; it ends when the program sends HELP_QUIT or ends.

#include "platform/help/help.h"

#include <string>
#include <vector>

namespace platform {

// The viewer that belongs to the running program: beside its executable
// (the build tree), else where the installation puts it; empty when none.
std::string FindHelpViewer();

class HelpProcess final : public Help {
public:
    // HELPFILE is the only file it serves; VIEWER the viewer's executable,
    // started with VIEWER_ARGS (the program's own -style, so that help looks
    // as its dialogs do).
    HelpProcess(std::string_view helpFile, std::string viewer,
                std::vector<std::string> viewerArgs = {});
    ~HelpProcess() override;
    HelpProcess(const HelpProcess&) = delete;
    HelpProcess& operator=(const HelpProcess&) = delete;

    // False when the viewer cannot be started.
    bool WinHelp(HWND window, std::string_view helpFile, unsigned command,
                 std::string_view keyword) override;

private:
    bool StartViewer();
    bool Send(const std::string& line);
    void CloseViewer();

    std::string m_helpFile;
    std::string m_viewer;
    std::vector<std::string> m_viewerArgs;
    int m_channel = -1; // the program's end of the viewer's standard input
};

} // namespace platform
