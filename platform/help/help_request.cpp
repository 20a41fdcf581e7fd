/*
 * Writes a help call as one line of text, the decimal command, a space and the keyword, and reads
 * it back.
 */
#include "platform/help/help_request.h"

#include <charconv>

namespace platform {

std::optional<std::string> FormatHelpRequest(unsigned command, std::string_view keyword) {
    if (keyword.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    std::string line = std::to_string(command);
    // Written even without a keyword, since the parser demands it: HELP_CONTENTS gives "3 ".
    line += ' ';
    line += keyword;
    line += '\n';
    return line;
}

std::optional<HelpRequest> ParseHelpRequest(std::string_view line) {
    HelpRequest request;
    const char* end = line.data() + line.size();
    const auto [rest, error] = std::from_chars(line.data(), end, request.command);
    // Also refuses a number too large for command. The line must come without its newline, which
    // would otherwise join the keyword.
    if (error != std::errc() || rest == line.data() || rest == end || *rest != ' ')
        return std::nullopt;
    request.keyword.assign(rest + 1, end);
    return request;
}

} // namespace platform
