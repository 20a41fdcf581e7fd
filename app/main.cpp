// The program: with no option, the dock (the application object, the window
// system, the services and the message loop), or, when a dock runs already
// on this Windows directory, a command to it over the session bus. A -style
// option changes the dock's look (ui/toolkit.h).

#include "app/command_options.h"
#include "app/dock_app.h"
#include "app/linux_services.h"
#include "platform/bus/dock_bus_qt.h"
#include "platform/single_instance/single_instance.h"
#include "platform/window/window_system.h"
#include "platform/windows_dir/windows_dir.h"
#include "ui/toolkit.h"

#include <cstdio>

namespace {

CDockApp theApp;

// Gives REQUEST to the dock that runs on WINDOWSDIRECTORY, holding the lock
// that kept INSTANCE out; a plain start (no request) raises it.
int AskRunningDock(const platform::SingleInstance& instance, const std::string& windowsDirectory,
                   const std::optional<platform::DockRequest>& request) {
    const platform::DockAnswer answer = platform::SendDockRequest(
        instance, windowsDirectory, request.value_or(platform::DockRequest{}));
    if (answer.outcome == platform::DockOutcome::kDone)
        return 0;
    std::fprintf(stderr, "quaylet: %s\n", answer.reason.c_str());
    // A plain start finds the dock running, as it did before there was a
    // bus to raise it through; another program in the dock's place is a
    // fault whatever the start.
    return request || answer.outcome == platform::DockOutcome::kNotTheDock ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const CommandOptions options = ParseCommandLine({argv + 1, argv + argc});
    if (options.action == ProgramAction::kHelp) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.action == ProgramAction::kUsageError) {
        std::fprintf(stderr, "quaylet: %s\nTry 'quaylet --help'.\n", options.error.c_str());
        return 2;
    }

    // The Windows directory names the dock on the bus and holds its files:
    // without one nothing is started or asked, and the user learns what to
    // set.
    const std::optional<std::string> configured = platform::WindowsDirectory();
    if (!configured) {
        std::fprintf(stderr, "quaylet: %s\n", platform::NoWindowsDirectoryReason().c_str());
        return 1;
    }
    const std::string& windowsDirectory = *configured;
    const platform::SingleInstance instance(windowsDirectory);
    if (instance.PreviousInstanceRuns())
        return AskRunningDock(instance, windowsDirectory, options.request);
    if (options.request && !StartsDock(*options.request)) {
        std::fprintf(stderr, "quaylet: no dock runs on %s\n", windowsDirectory.c_str());
        return 1;
    }
    // Nothing is made for a dock that cannot show.
    if (const std::optional<std::string> fault = platform::X11DisplayFault()) {
        std::fprintf(stderr, "quaylet: %s\n", fault->c_str());
        return 1;
    }

    // The toolkit sees the program's name and the style options alone.
    std::vector<char*> toolkitArgs{argv[0]};
    for (const std::string& arg : options.styleArgs)
        toolkitArgs.push_back(const_cast<char*>(arg.c_str()));
    toolkitArgs.push_back(nullptr);
    ui::Toolkit toolkit(toolkitArgs.data());
    LinuxServices services(windowsDirectory, options.styleArgs);
    theApp.m_strWindowsDir = windowsDirectory;
    theApp.m_request = options.request;
    return theApp.Run(services.Get());
}
