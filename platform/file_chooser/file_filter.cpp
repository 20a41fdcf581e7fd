/*
 * Turns a Windows filter text into lists of patterns and decides whether such a list shows a given
 * file name. Parsing cuts the text at NUL bytes into pairs, and the pattern half of a pair at
 * semicolons. The test tries the patterns themselves first, then the Linux additions that a filter
 * for icons or programs brings. No file is opened here, so the caller passes in the execute bit.
 */
#include "platform/file_chooser/file_filter.h"

#include "platform/icons/icon_formats.h"
#include "platform/text/ascii_case.h"

#include <algorithm>

namespace platform {
namespace {

// A Windows wildcard: "*" any run of characters, "?" any one, the rest
// compared without regard to case.
bool WildcardMatches(std::string_view pattern, std::string_view name) {
    // star and starName hold the latest "*" and how far its run reaches; a mismatch makes the run
    // one character longer and tries again. "*.exe" on "a.b.exe" first tries ".b" as the
    // extension, fails at "b", and goes on until the run is "a.b".
    std::size_t p = 0, n = 0, star = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++, starName = n;
        } else if (star != std::string_view::npos) {
            p = star + 1, n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool MatchesAny(const std::vector<std::string>& patterns, std::string_view name) {
    return std::ranges::any_of(patterns, [&](const std::string& pattern) {
        return pattern == "*.*" || WildcardMatches(pattern, name);
    });
}

// Compares the text of the patterns, not what they would match: "*.EXE" counts as "*.exe", "*.ex?"
// does not.
bool Holds(const FileFilter& filter, std::string_view pattern) {
    return std::ranges::any_of(filter.patterns,
                               [&](const std::string& p) { return EqualIgnoringCase(p, pattern); });
}

// The image files the icon service reads, 16-bit icon libraries and
// desktop entries.
std::vector<std::string> IconExtras() {
    std::vector<std::string> patterns{"*.icl", "*.desktop"};
    for (const IconImageFileFormat& format : kIconImageFileFormats)
        patterns.push_back("*" + std::string(format.extension));
    return patterns;
}

const std::vector<std::string> kIconExtras = IconExtras();
const std::vector<std::string> kProgramExtras = {"*.desktop"};

std::vector<std::string> SplitPatterns(std::string_view text) {
    std::vector<std::string> patterns;
    while (!text.empty()) {
        // The last pattern has no ";" and find gives npos; the bounds here and below keep
        // remove_prefix within the text, as a longer cut is undefined.
        std::size_t end = std::min(text.find(';'), text.size());
        std::string_view pattern = text.substr(0, end);
        while (!pattern.empty() && pattern.front() == ' ')
            pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ')
            pattern.remove_suffix(1);
        if (!pattern.empty())
            patterns.emplace_back(pattern);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return patterns;
}

} // namespace

std::vector<FileFilter> ParseFilterPairs(std::string_view pairs) {
    std::vector<FileFilter> filters;
    auto next = [&]() {
        std::size_t end = std::min(pairs.find('\0'), pairs.size());
        std::string_view entry = pairs.substr(0, end);
        pairs.remove_prefix(std::min(end + 1, pairs.size()));
        return entry;
    };
    while (!pairs.empty()) {
        std::string_view description = next();
        if (description.empty())
            break;
        // The pattern entry is consumed even when empty, which keeps the pairs aligned:
        // "A\0\0B\0*.b\0" yields only B.
        FileFilter filter{std::string(description), SplitPatterns(next())};
        if (!filter.patterns.empty())
            filters.push_back(std::move(filter));
    }
    return filters;
}

bool FilterShows(const FileFilter& filter, std::string_view name, bool executable) {
    if (MatchesAny(filter.patterns, name))
        return true;
    // A filter with both "*.ico" and "*.exe" is decided here, so the execute bit does not count
    // for it.
    if (Holds(filter, "*.ico"))
        return MatchesAny(kIconExtras, name);
    if (Holds(filter, "*.exe"))
        return executable || MatchesAny(kProgramExtras, name);
    return false;
}

bool HasExtension(std::string_view path) {
    // Dots in directory names do not count: "a.d/run" has no extension, ".profile" has one.
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return last.find('.') != std::string_view::npos;
}

} // namespace platform
