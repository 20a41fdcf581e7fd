#pragma once
// What the program tells its help viewer: one WinHelp call a line, the
// command's number, a blank and the keyword ("257 Edit Item"). A keyword
// holding a line break cannot be sent; no keyword of a book holds one.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HelpRequest {
    unsigned command = 0;
    std::string keyword;
};

// The line for COMMAND and KEYWORD, its "\n" included; nothing when KEYWORD
// holds a line break.
std::optional<std::string> FormatHelpRequest(unsigned command, std::string_view keyword);

// The request of LINE (without its "\n"); nothing when LINE does not start
// with a number and a blank.
std::optional<HelpRequest> ParseHelpRequest(std::string_view line);

} // namespace platform
