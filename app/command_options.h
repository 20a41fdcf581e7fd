#pragma once
// The program's command line: with no option it is the dock; with one it
// asks the dock of its Windows directory for one command (platform/bus),
// starting a dock first where the command needs one. Pure: no Qt, no bus.

#include "platform/bus/dock_bus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ProgramAction { kDock, kHelp, kUsageError };

struct CommandOptions {
    ProgramAction action = ProgramAction::kDock;
    // With kDock: the command for the dock; none for a plain start.
    std::optional<platform::DockRequest> request;
    // With kUsageError: what was wrong, in one sentence.
    std::string error;
    // The style options, in their order, for the toolkit (ui/toolkit.h).
    std::vector<std::string> styleArgs;
};

// ARGS are the arguments after the program's name.
CommandOptions ParseCommandLine(const std::vector<std::string_view>& args);

// Whether REQUEST, finding no dock running, makes this process the dock
// (which then does it) rather than failing.
bool StartsDock(const platform::DockRequest& request);

// The text of --help.
extern const char kUsage[];
