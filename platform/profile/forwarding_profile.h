#pragma once
// ForwardingProfile: a profile that hands every call to another one, the
// base of the profiles that wrap the engine (and of the tests' watching
// ones), which override only the calls they change.

#include "platform/profile/profile.h"

namespace platform {

class ForwardingProfile : public Profile {
public:
    explicit ForwardingProfile(Profile& real) : m_real(real) {}

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue,
                                        std::string_view file) override {
        return m_real.GetPrivateProfileString(section, key, defaultValue, file);
    }
    std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view file) override {
        return m_real.GetPrivateProfileInt(section, key, defaultValue, file);
    }
    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override {
        return m_real.WritePrivateProfileString(section, key, value, file);
    }
    const std::string& LastError() const override { return m_real.LastError(); }
    bool IsAsLastWritten(std::string_view file) override { return m_real.IsAsLastWritten(file); }
    void BeginLoad(std::string_view file) override { m_real.BeginLoad(file); }
    void EndLoad() override { m_real.EndLoad(); }
    void BeginCommand() override { m_real.BeginCommand(); }
    void EndCommand() override { m_real.EndCommand(); }

private:
    Profile& m_real;
};

} // namespace platform
