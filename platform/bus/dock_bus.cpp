/*
 * Matches a bus call to one of the dock's commands and carries it out. MethodOfCall searches
 * kDockMethods through the two string tables, and CarryOut passes the request's one relevant field
 * to DockCommands. Nothing here keeps state, so the busy check and the length check are left to
 * the caller.
 */
#include "platform/bus/dock_bus.h"

#include "platform/shell/command_line.h"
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
    // Reached only by a value outside the enumerators, as every one of them returns above.
    return "";
}

const char* MethodSignature(DockMethod method) {
    switch (method) {
    case DockMethod::kOpenRun:
        return "s";
    case DockMethod::kStartItem:
        return "i";
    case DockMethod::kActivate:
    case DockMethod::kQuit:
    case DockMethod::kReload:
        return "";
    }
    return "";
}

// "StartItem" with "i" gives kStartItem, while "StartItem" with "s" matches no row and gives none.
std::optional<DockMethod> MethodOfCall(std::string_view member, std::string_view signature) {
    for (const DockMethod method : kDockMethods)
        if (member == MethodName(method) && signature == MethodSignature(method))
            return method;
    return std::nullopt;
}

bool TakenWhileBusy(DockMethod method) {
    return method == DockMethod::kActivate || method == DockMethod::kReload;
}

bool CarryOut(DockCommands& commands, const DockRequest& request) {
    switch (request.method) {
    case DockMethod::kOpenRun:
        commands.OpenRun(request.commandLine);
        return true;
    case DockMethod::kActivate:
        commands.Activate();
        return true;
    case DockMethod::kStartItem:
        // True means accepted, not started: CDockWnd checks the number at once but posts the
        // launch.
        return commands.StartItem(request.item);
    case DockMethod::kQuit:
        commands.Quit();
        return true;
    case DockMethod::kReload:
        commands.Reload();
        return true;
    }
    return false;
}

std::optional<std::string> CommandLineRefusal(std::size_t length) {
    // A line of exactly kMaxCommandLine characters passes, the same limit CRunDlg sets on its box.
    if (length <= kMaxCommandLine)
        return std::nullopt;
    return "the command line is " + std::to_string(length) +
           " characters long; Run takes one of at most " + std::to_string(kMaxCommandLine);
}

std::string DockBusName(const std::string& windowsDirectory) {
    // An element of a bus name may not begin with a digit.
    return std::string(kDockInterface) + ".D" + WindowsDirectoryKey(windowsDirectory);
}

} // namespace platform
