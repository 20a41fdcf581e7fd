// The dock: the application object, the window system, the services, and
// the message loop. The dock reads no command-line arguments; a -style
// option alone changes its look (ui/toolkit.h).

#include "app/dock_app.h"
#include "app/linux_services.h"
#include "platform/single_instance/single_instance.h"
#include "platform/windows_dir/windows_dir.h"
#include "platform/window/window_system.h"
#include "ui/toolkit.h"

#include <cstdio>

namespace {
CDockApp theApp;
}

int main(int /*argc*/, char* argv[]) {
    // Nothing is made for a dock that cannot show.
    if (const std::optional<std::string> fault = platform::X11DisplayFault()) {
        std::fprintf(stderr, "quaylet: %s\n", fault->c_str());
        return 1;
    }
    const std::string windowsDirectory = platform::WindowsDirectory();
    const platform::SingleInstance instance(windowsDirectory);
    theApp.m_bPrevInstance = instance.PreviousInstanceRuns();

    ui::Toolkit toolkit(argv);
    LinuxServices services(windowsDirectory);
    return theApp.Run(services.Get());
}
