#include "platform/session/session_profile.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

std::string SessionProfile::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                    std::string_view defaultValue,
                                                    std::string_view file) {
    // Section, key and file names are compared without regard to case, as
    // the profile engine compares them.
    if (m_sessionProgram && SameLetters(section, "boot") && SameLetters(key, "shell") &&
        SameLetters(file, "system.ini"))
        return "quaylet.exe";
    return m_profile.GetPrivateProfileString(section, key, defaultValue, file);
}

std::int32_t SessionProfile::GetPrivateProfileInt(std::string_view section, std::string_view key,
                                                  std::int32_t defaultValue,
                                                  std::string_view file) {
    return m_profile.GetPrivateProfileInt(section, key, defaultValue, file);
}

bool SessionProfile::WritePrivateProfileString(std::string_view section,
                                               std::optional<std::string_view> key,
                                               std::optional<std::string_view> value,
                                               std::string_view file) {
    return m_profile.WritePrivateProfileString(section, key, value, file);
}

} // namespace platform
