#pragma once
// The pieces of freedesktop key files (index.theme, GTK's settings.ini):
// whole files, trimmed lines, "key = value" pairs and comma or colon lists.
// Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The whole file, or an empty text when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// TEXT without blanks, tabs and carriage returns at either end.
std::string_view TrimBlanks(std::string_view text);

// "KEY = VALUE" split at its first "=", both trimmed; nothing for comments
// and other lines.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line);

// The non-empty trimmed items of LIST between SEPARATORs.
std::vector<std::string> SplitList(std::string_view list, char separator);

// Calls visit(line) for each line of TEXT, trimmed.
template <typename Visit> void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            end = text.size();
        visit(TrimBlanks(text.substr(0, end)));
        text.remove_prefix(end == text.size() ? end : end + 1);
    }
}

} // namespace platform
