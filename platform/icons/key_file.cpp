/*
 * Loads a text file whole and cuts it into trimmed pieces; apart from the file text and the list
 * items, the results are views into the caller's text, which must outlive them.
 */
#include "platform/icons/key_file.h"

#include <fstream>

namespace platform {

std::string ReadWholeFile(const std::string& path) {
    // Opened at its end, so tellg gives the size; a failed open and an empty file both give an
    // empty text.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text;
    if (std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1; size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(text.data(), size))
            text.clear();
    }
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    while (!text.empty() && kBlanks.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && kBlanks.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

// "a = b=c" gives "a" and "b=c". A comment is known by its first character, so the line must come
// trimmed, as ForEachLine passes it.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.starts_with('#'))
        return std::nullopt;
    return std::pair{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

std::vector<std::string> SplitList(std::string_view list, char separator) {
    std::vector<std::string> items;
    while (!list.empty()) {
        std::size_t end = list.find(separator);
        if (end == std::string_view::npos)
            end = list.size();
        if (std::string_view item = TrimBlanks(list.substr(0, end)); !item.empty())
            items.emplace_back(item);
        // The separator goes with its item, except after the last one, which has none: "16, ,32"
        // gives "16" and "32".
        list.remove_prefix(end == list.size() ? end : end + 1);
    }
    return items;
}

} // namespace platform
