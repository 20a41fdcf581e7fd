#pragma once
// The running dock's commands on the session bus, and their names there:
// what other programs (quaylet's own command line among them) ask of the
// dock, and the request one such call carries. The dock implements
// DockCommands; DockService (dock_service_qt.h) owns the dock's name on the
// bus while it runs and turns calls into these commands.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Called on the program's main thread only, never while a dialog or menu of
// the dock is open (DockService refuses those calls), except Activate and
// Reload.
class DockCommands {
public:
    // Opens the Run dialog holding COMMANDLINE (empty: an empty box), a
    // line no longer than Run takes (CommandLineRefusal).
    virtual void OpenRun(const std::string& commandLine) = 0;
    // Raises the dock and gives it the keyboard focus.
    virtual void Activate() = 0;
    // Starts item NUMBER (1 the first) as a click on its button does; false
    // when there is no such item.
    virtual bool StartItem(int number) = 0;
    // Closes the dock as a close request does.
    virtual void Quit() = 0;
    // Reads quaylet.ini again as after an outside edit of it; while a
    // dialog or menu of the dock is open, once it closes (so unlike the
    // others it is taken then too).
    virtual void Reload() = 0;

protected:
    ~DockCommands() = default;
};

// The commands as the bus and the command line name them. Each is one
// method of the interface; a new one is one row here and in the tables of
// dock_bus.cpp, one method in DockCommands, and its introspection and
// argument in dock_service_qt.cpp and dock_client_qt.cpp.
enum class DockMethod { kOpenRun, kActivate, kStartItem, kQuit, kReload };
inline constexpr DockMethod kDockMethods[] = {DockMethod::kOpenRun, DockMethod::kActivate,
                                              DockMethod::kStartItem, DockMethod::kQuit,
                                              DockMethod::kReload};

struct DockRequest {
    DockMethod method = DockMethod::kActivate;
    std::string commandLine; // kOpenRun
    int item = 0;            // kStartItem
};

// The method's name on the bus ("OpenRun" ...).
const char* MethodName(DockMethod method);
// The D-Bus signature of the method's arguments ("s", "i" or none).
const char* MethodSignature(DockMethod method);
// The method a call of MEMBER with arguments of SIGNATURE names: none unless
// both are those of one method, as the bus compares them (exactly).
std::optional<DockMethod> MethodOfCall(std::string_view member, std::string_view signature);
// Whether the dock takes the method while a dialog or menu of it is open:
// raising it, and a reload, which waits for the dialog to close.
bool TakenWhileBusy(DockMethod method);
// Hands REQUEST to COMMANDS; false when it names no item the dock has.
bool CarryOut(DockCommands& commands, const DockRequest& request);

// Why Run does not take a command line of LENGTH characters, in one
// sentence; none when it is no longer than platform::kMaxCommandLine. A
// longer line is refused whole, never cut: what was cut off would be
// missing from the program's arguments.
std::optional<std::string> CommandLineRefusal(std::size_t length);

// The dock of WINDOWSDIRECTORY on the session bus: one name per Windows
// directory, as one dock runs per directory, made of the key its lock file
// bears: org.quaylet.Quaylet.D0123456789abcdef.
std::string DockBusName(const std::string& windowsDirectory);
inline constexpr char kDockObjectPath[] = "/org/quaylet/Quaylet";
inline constexpr char kDockInterface[] = "org.quaylet.Quaylet";
// The errors the dock answers with.
inline constexpr char kBusyError[] = "org.quaylet.Quaylet.Error.Busy";
inline constexpr char kNoSuchItemError[] = "org.quaylet.Quaylet.Error.NoSuchItem";
inline constexpr char kTooLongError[] = "org.quaylet.Quaylet.Error.TooLong";

// What a request sent to a running dock came to, and when not done why not
// in one sentence.
enum class DockOutcome {
    kDone,
    kFailed,     // no bus, no dock answering, the dock's refusal
    kNotTheDock, // another process owns the dock's name: nothing was sent
};
struct DockAnswer {
    DockOutcome outcome = DockOutcome::kFailed;
    std::string reason;
};

} // namespace platform
