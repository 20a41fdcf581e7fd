// The dock's commands as the bus names them, without a bus: each method's
// name and arguments, which calls name a method, which methods the dock
// takes while a dialog or menu of it is open, and the command each request
// comes to.

#include "platform/bus/dock_bus.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Failures name the method.
void PrintTo(DockMethod method, std::ostream* os) {
    *os << MethodName(method);
}

} // namespace platform

namespace {

using platform::DockMethod;
using platform::DockRequest;

// Every method, as `gdbus introspect` shows it and as the command line and
// the dock rely on it.
TEST(DockBus, EachMethodHasItsNameArgumentsAndBusyRule) {
    struct MethodCase {
        DockMethod method;
        const char* name;
        const char* signature;
        bool takenWhileBusy;
    };
    const MethodCase cases[] = {
        {DockMethod::kOpenRun, "OpenRun", "s", false},
        // Raising the dock does nothing behind an open dialog.
        {DockMethod::kActivate, "Activate", "", true},
        {DockMethod::kStartItem, "StartItem", "i", false},
        {DockMethod::kQuit, "Quit", "", false},
        // Taken, and done once the dialog or menu closes.
        {DockMethod::kReload, "Reload", "", true},
    };
    ASSERT_EQ(std::size(platform::kDockMethods), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const MethodCase& c = cases[i];
        EXPECT_EQ(platform::kDockMethods[i], c.method) << c.name;
        EXPECT_STREQ(platform::MethodName(c.method), c.name);
        EXPECT_STREQ(platform::MethodSignature(c.method), c.signature) << c.name;
        EXPECT_EQ(platform::TakenWhileBusy(c.method), c.takenWhileBusy) << c.name;
    }
}

// A call names a method only with that method's own arguments; any other
// call is answered as an unknown method and carries nothing out.
TEST(DockBus, ACallNamesAMethodOnlyWithItsOwnArguments) {
    struct CallCase {
        const char* member;
        const char* signature;
        std::optional<DockMethod> method;
    };
    const CallCase cases[] = {
        {"OpenRun", "s", DockMethod::kOpenRun},
        {"Activate", "", DockMethod::kActivate},
        {"StartItem", "i", DockMethod::kStartItem},
        {"Quit", "", DockMethod::kQuit},
        {"Reload", "", DockMethod::kReload},
        {"StartItem", "s", std::nullopt},
        {"StartItem", "", std::nullopt},
        {"StartItem", "ii", std::nullopt},
        {"StartItem", "u", std::nullopt},
        {"OpenRun", "", std::nullopt},
        {"OpenRun", "ss", std::nullopt},
        {"Reload", "s", std::nullopt},
        {"Quit", "i", std::nullopt},
        {"Activate", "s", std::nullopt},
        {"reload", "", std::nullopt},
        {"RELOAD", "", std::nullopt},
        {"Reload ", "", std::nullopt},
        {"Exit", "", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const CallCase& c : cases)
        EXPECT_EQ(platform::MethodOfCall(c.member, c.signature), c.method)
            << c.member << "(" << c.signature << ")";
}

// Records the commands it is given; it has items 1 and 2.
class RecordingCommands final : public platform::DockCommands {
public:
    void OpenRun(const std::string& commandLine) override {
        calls.push_back("OpenRun " + commandLine);
    }
    void Activate() override { calls.push_back("Activate"); }
    bool StartItem(int number) override {
        calls.push_back("StartItem " + std::to_string(number));
        return number == 1 || number == 2;
    }
    void Quit() override { calls.push_back("Quit"); }
    void Reload() override { calls.push_back("Reload"); }

    std::vector<std::string> calls;
};

// Each request comes to its one command with its argument; only a start of
// an item the dock does not have is refused.
TEST(DockBus, EachRequestComesToItsOneCommand) {
    struct RequestCase {
        DockRequest request;
        std::string call;
        bool done;
    };
    const RequestCase cases[] = {
        {{DockMethod::kOpenRun, "PROGRAM a \"b c\"", 0}, "OpenRun PROGRAM a \"b c\"", true},
        {{DockMethod::kOpenRun, "", 0}, "OpenRun ", true},
        {{DockMethod::kActivate, "", 0}, "Activate", true},
        {{DockMethod::kStartItem, "", 2}, "StartItem 2", true},
        {{DockMethod::kStartItem, "", 3}, "StartItem 3", false},
        {{DockMethod::kStartItem, "", 0}, "StartItem 0", false},
        {{DockMethod::kQuit, "", 0}, "Quit", true},
        {{DockMethod::kReload, "", 0}, "Reload", true},
    };
    for (const RequestCase& c : cases) {
        RecordingCommands commands;
        EXPECT_EQ(platform::CarryOut(commands, c.request), c.done) << c.call;
        EXPECT_EQ(commands.calls, std::vector<std::string>{c.call});
    }
}

} // namespace
