#pragma once
// ASCII letters compare without regard to case; other bytes as they are.
// Profile names compare so, and so do the program's other names: help files
// and keywords, menu names, file names and their extensions. Inline, so that
// every layer can use it without linking anything.

#include <cstddef>
#include <string_view>

namespace platform {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace platform
