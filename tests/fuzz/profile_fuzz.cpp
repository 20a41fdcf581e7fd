// Fuzzes the profile parser and editor: any bytes as a file, then a few edits
// and lookups. Checked: an edit touches at most one line's text (every other
// byte stays), a value written reads back, and other keys read as before.

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_values.h"
#include "platform/text/ascii_case.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>

namespace {

using platform::ProfileDocument;

std::optional<std::string> Read(const ProfileDocument& document, const std::string& section,
                                const std::string& key) {
    std::optional<std::string_view> value = document.Find(section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The bytes that BEFORE lost on the way to AFTER, once their common start and
// end are set aside, hold no line ending: no other line was rewritten.
void CheckOneLineChanged(const std::string& before, const std::string& after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view lost =
        std::string_view(before).substr(prefix, before.size() - prefix - suffix);
    Check(lost.find_first_of("\r\n") == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int edits = input.ConsumeIntegralInRange(0, 4);
    ProfileDocument document(input.ConsumeRandomLengthString(4096));
    for (int i = 0; i < edits && input.remaining_bytes() > 0; ++i) {
        const int kind = input.ConsumeIntegralInRange(0, 2);
        const std::string section = input.ConsumeRandomLengthString(16);
        const std::string key = input.ConsumeRandomLengthString(16);
        const std::string value = input.ConsumeRandomLengthString(32);
        const std::string probeSection = input.ConsumeRandomLengthString(16);
        const std::string probeKey = input.ConsumeRandomLengthString(16);
        if (!platform::IsWritableSectionName(section) || !platform::IsWritableKeyName(key) ||
            !platform::IsWritableValue(value))
            continue;
        const bool probeOther = !platform::EqualIgnoringCase(
            platform::TrimProfileBlanks(probeSection), platform::TrimProfileBlanks(section));
        const std::optional<std::string> probeBefore = Read(document, probeSection, probeKey);
        const std::string before = document.Bytes();
        if (kind == 0) {
            document.SetValue(section, key, value);
            Check(Read(document, section, key) == std::string(platform::TrimProfileBlanks(value)));
            CheckOneLineChanged(before, document.Bytes());
        } else if (kind == 1) {
            document.DeleteKey(section, key);
        } else {
            document.DeleteSection(section);
        }
        if (probeOther)
            Check(Read(document, probeSection, probeKey) == probeBefore);
        // The edited bytes mean the same when parsed afresh.
        Check(Read(ProfileDocument(document.Bytes()), probeSection, probeKey) ==
              Read(document, probeSection, probeKey));
        if (probeBefore)
            platform::ParseProfileInt(platform::StripProfileQuotes(*probeBefore));
    }
    return 0;
}
