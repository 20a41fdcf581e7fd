/*
 * Records the profile writes that failed and turns them into one readable sentence.
 * WritePrivateProfileString passes each write on and stores the refused ones in m_failures;
 * TakeFailureReport describes and empties that list, and the destructor prints to stderr what
 * nobody has taken. The text is built in steps: DescribeSection names the keys or the section,
 * Enumerate joins the names, and DescribeFailedWrites groups them by file.
 */
#include "platform/profile/checked_profile.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace platform {

namespace {

// A section of which more keys failed than this is named as a whole.
constexpr std::size_t kKeysNamed = 3;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "A", "A and B", "A, B and C".
std::string Enumerate(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// What failed in SECTION of FILE: its keys by name, or the section whole.
std::vector<std::string> DescribeSection(const std::vector<CheckedProfile::FailedWrite>& failures,
                                         std::string_view file, std::string_view section) {
    std::vector<std::string> keys;
    bool whole = false;
    for (const CheckedProfile::FailedWrite& failure : failures) {
        if (failure.file != file || failure.section != section)
            continue;
        // A failure without a key concerns the section itself, so it outweighs the keys named
        // singly.
        if (!failure.key)
            whole = true;
        else if (std::ranges::find(keys, Quoted(*failure.key)) == keys.end())
            keys.push_back(Quoted(*failure.key));
    }
    // A key counts once however often it failed: three different keys are still named, a fourth
    // turns the list into the bracketed section name.
    if (whole || keys.size() > kKeysNamed)
        return {"[" + std::string(section) + "]"};
    return keys;
}

// The sentence of a report on FAILURES (at least one).
std::string DescribeFailedWrites(const std::vector<CheckedProfile::FailedWrite>& failures) {
    // Grouped by file, and within a file by section, in the order of the
    // first failure of each.
    std::vector<std::string> files;
    std::vector<std::string> parts;
    // Each file is handled at its first failure, and the inner loop goes over the whole list again
    // to gather its sections, so failures of several files in mixed order still give one part per
    // file.
    for (const CheckedProfile::FailedWrite& failure : failures) {
        if (std::ranges::find(files, failure.file) != files.end())
            continue;
        files.push_back(failure.file);
        std::vector<std::string> sections;
        std::vector<std::string> names;
        for (const CheckedProfile::FailedWrite& other : failures) {
            if (other.file != failure.file ||
                std::ranges::find(sections, other.section) != sections.end())
                continue;
            sections.push_back(other.section);
            std::ranges::copy(DescribeSection(failures, other.file, other.section),
                              std::back_inserter(names));
        }
        parts.push_back(Enumerate(names) + " in " + failure.file);
    }
    // The same key failing twice is still one change, so the wording turns plural only when some
    // entry differs from the first.
    const auto sameEntry = [&](const CheckedProfile::FailedWrite& other) {
        const CheckedProfile::FailedWrite& first = failures.front();
        return other.file == first.file && other.section == first.section && other.key == first.key;
    };
    const bool several = !std::ranges::all_of(failures, sameEntry);
    // Only the first failure's reason is told, even when later ones had others.
    const std::string& reason = failures.front().reason;
    return std::string(several ? "The changes to " : "The change to ") + Enumerate(parts) +
           " could not be saved: " + (reason.empty() ? "the file could not be written" : reason) +
           ".";
}

} // namespace

CheckedProfile::~CheckedProfile() {
    if (std::optional<std::string> report = TakeFailureReport())
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, report->c_str());
}

bool CheckedProfile::WritePrivateProfileString(std::string_view section,
                                               std::optional<std::string_view> key,
                                               std::optional<std::string_view> value,
                                               std::string_view file) {
    if (ForwardingProfile::WritePrivateProfileString(section, key, value, file))
        return true;
    // The views are copied into strings because the report is made after this call has returned.
    m_failures.push_back({std::string(file), std::string(section),
                          key ? std::optional<std::string>(*key) : std::nullopt, LastError()});
    return false;
}

std::optional<std::string> CheckedProfile::TakeFailureReport() {
    if (m_failures.empty())
        return std::nullopt;
    std::string report = DescribeFailedWrites(m_failures);
    // Emptied so that each failure is told once and the destructor does not repeat it.
    m_failures.clear();
    return report;
}

} // namespace platform
