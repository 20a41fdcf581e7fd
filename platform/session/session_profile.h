#pragma once
// The profile as the dock sees it in the session role: when the session
// started the dock as its program, [boot] shell of system.ini reads
// "quaylet.exe", as if system.ini named the dock. Everything else, and the
// whole file outside that role, comes from the profile it wraps.

#include "platform/profile/forwarding_profile.h"

namespace platform {

// Where the session names its shell program: [boot] shell of system.ini.
inline constexpr std::string_view kShellFile = "system.ini";
inline constexpr std::string_view kShellSection = "boot";
inline constexpr std::string_view kShellKey = "shell";

class SessionProfile final : public ForwardingProfile {
public:
    SessionProfile(Profile& profile, bool sessionProgram)
        : ForwardingProfile(profile), m_sessionProgram(sessionProgram) {}

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue,
                                        std::string_view file) override;

private:
    bool m_sessionProgram;
};

} // namespace platform
