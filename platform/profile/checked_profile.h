#pragma once
// CheckedProfile: the profile calls of another profile, with every write
// that fails noted until the caller asks for the report, so that one user
// action that writes several keys says once what was not saved. Failures
// never asked for are printed on stderr when it goes, which is where the
// writes made while the program ends are told.

#include "platform/profile/profile.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CheckedProfile final : public Profile {
public:
    explicit CheckedProfile(Profile& profile) : m_profile(profile) {}
    ~CheckedProfile() override;
    CheckedProfile(const CheckedProfile&) = delete;
    CheckedProfile& operator=(const CheckedProfile&) = delete;

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue,
                                        std::string_view file) override;
    std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view file) override;
    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override;
    const std::string& LastError() const override { return m_profile.LastError(); }
    bool IsAsLastWritten(std::string_view file) override { return m_profile.IsAsLastWritten(file); }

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
    Profile& m_profile;
    std::vector<FailedWrite> m_failures;
};

} // namespace platform
