#pragma once
// The text rules of the profile calls that do not depend on a file: what
// counts as blank, how a value read loses its quotes, how a default loses
// its trailing spaces and how a value becomes a number. Names compare by
// platform/text/ascii_case.h.

#include <cstdint>
#include <string_view>

namespace platform {

// TAB, LF, VT, FF, CR, space and Ctrl-Z, the old end-of-file mark.
bool IsProfileBlank(char c);
std::string_view TrimProfileBlanks(std::string_view text);

// One matching pair of outer double or single quotes goes: "a" gives a,
// "a"b" gives a"b, a lone quote or mismatched quotes stay.
std::string_view StripProfileQuotes(std::string_view value);

// A default loses its trailing spaces (only spaces; tabs and leading blanks
// stay).
std::string_view TrimProfileDefault(std::string_view defaultValue);

// The plain decimal conversion: leading blanks, one optional sign, digits up
// to the first non-digit, wrapping modulo 2^32; no digits give 0.
std::int32_t ParseProfileInt(std::string_view text);

} // namespace platform
