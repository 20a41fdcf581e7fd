/*
 * Pure text helpers that allocate nothing: the functions that strip blanks, quotes or trailing
 * spaces return views into the caller's buffer, so a result is valid only while that buffer lives.
 * The number conversion skips a wider set of leading blanks than the trimming does.
 */
#include "platform/profile/profile_values.h"

namespace platform {

bool IsProfileBlank(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ' || c == '\x1a';
}

std::string_view TrimProfileBlanks(std::string_view text) {
    while (!text.empty() && IsProfileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsProfileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view StripProfileQuotes(std::string_view value) {
    // Without the size check a lone quote would match itself as front and back, and size() - 2
    // would wrap.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string_view TrimProfileDefault(std::string_view defaultValue) {
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return defaultValue;
}

std::int32_t ParseProfileInt(std::string_view text) {
    std::size_t i = 0;
    // Every control character and the space count as leading blanks here.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    // Negating in unsigned arithmetic keeps the wrap defined: "-1" gives 0u - 1u = 4294967295,
    // which becomes -1.
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

} // namespace platform
