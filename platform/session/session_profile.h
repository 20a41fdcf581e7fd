#pragma once
// The profile as the dock sees it in the session role: when the session
// started the dock as its program, [boot] shell of system.ini reads
// "quaylet.exe", as if system.ini named the dock. Everything else, and the
// whole file outside that role, comes from the profile it wraps.

#include "platform/profile/profile.h"

namespace platform {

// Where the session names its shell program: [boot] shell of system.ini.
inline constexpr std::string_view kShellFile = "system.ini";
inline constexpr std::string_view kShellSection = "boot";
inline constexpr std::string_view kShellKey = "shell";

class SessionProfile final : public Profile {
public:
    SessionProfile(Profile& profile, bool sessionProgram)
        : m_profile(profile), m_sessionProgram(sessionProgram) {}

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue,
                                        std::string_view file) override;
    const std::string& LastError() const override { return m_profile.LastError(); }
    bool IsAsLastWritten(std::string_view file) override { return m_profile.IsAsLastWritten(file); }
    std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view file) override;
    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override;

private:
    Profile& m_profile;
    bool m_sessionProgram;
};

} // namespace platform
