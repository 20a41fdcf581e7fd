#include "platform/bus/dock_bus.h"

#include "platform/single_instance/single_instance.h"

namespace platform {

const char* MethodName(DockMethod method) {
    switch (method) {
    case DockMethod::kOpenRun:
        return "OpenRun";
    case DockMethod::kActivate:
        return "Activate";
    case DockMethod::kStartItem:
        return "StartItem";
    case DockMethod::kQuit:
        return "Quit";
    case DockMethod::kReload:
        return "Reload";
    }
    return "";
}

std::string DockBusName(const std::string& windowsDirectory) {
    // An element of a bus name may not begin with a digit.
    return std::string(kDockInterface) + ".D" + WindowsDirectoryKey(windowsDirectory);
}

} // namespace platform
