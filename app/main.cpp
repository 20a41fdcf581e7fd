// The dock: the application object, the window system, the services, and
// the message loop. The dock reads no command-line arguments; a -style
// option alone changes its look (ui/toolkit.h).

#include "app/dock_app.h"
#include "app/linux_services.h"
#include "platform/single_instance.h"
#include "platform/windows_dir.h"
#include "ui/toolkit.h"

namespace {
CDockApp theApp;
}

int main(int /*argc*/, char* argv[]) {
    const std::string windowsDirectory = platform::WindowsDirectory();
    const platform::SingleInstance instance(windowsDirectory);
    theApp.m_bPrevInstance = instance.PreviousInstanceRuns();

    ui::Toolkit toolkit(argv);
    LinuxServices services(windowsDirectory);
    return theApp.Run(services.Get());
}
