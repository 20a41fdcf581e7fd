#pragma once
// CheckedProfile: the profile calls of another profile, with every write
// that fails noted until the caller asks for the report, so that one user
// action that writes several keys says once what was not saved. Failures
// never asked for are printed on stderr when it goes, which is where the
// writes made while the program ends are told.

#include "platform/profile/forwarding_profile.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CheckedProfile final : public ForwardingProfile {
public:
    using ForwardingProfile::ForwardingProfile;
    ~CheckedProfile() override;
    CheckedProfile(const CheckedProfile&) = delete;
    CheckedProfile& operator=(const CheckedProfile&) = delete;

    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override;

    // A sentence naming what the failed writes since the last report did
    // not save, and why the first of them failed; nothing when every write
    // was saved. The failures are forgotten.
    std::optional<std::string> TakeFailureReport();

    struct FailedWrite {
        std::string file;
        std::string section;
        std::optional<std::string> key; // none: the whole section
        std::string reason;
    };

private:
    std::vector<FailedWrite> m_failures;
};

} // namespace platform
