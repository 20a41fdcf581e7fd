#include "platform/session/session_profile.h"

#include "platform/profile/profile_values.h"
#include "platform/program_file.h"
#include "platform/text/ascii_case.h"

namespace platform {

std::string SessionProfile::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                    std::string_view defaultValue,
                                                    std::string_view file) {
    // Section, key and file names are compared without regard to case, as
    // the profile engine compares them.
    if (m_sessionProgram && EqualIgnoringCase(section, kShellSection) &&
        EqualIgnoringCase(key, kShellKey) && EqualIgnoringCase(file, kShellFile))
        return std::string(kProgramFile);
    return ForwardingProfile::GetPrivateProfileString(section, key, defaultValue, file);
}

} // namespace platform
