#pragma once
// A profile that hands every call to a real one: the base of the test
// profiles that watch or disturb the real engine's writes, which override
// only the calls they watch.

#include "platform/profile/profile.h"

namespace test_support {

class ForwardingProfile : public platform::Profile {
public:
    explicit ForwardingProfile(platform::Profile& real) : m_real(real) {}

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

private:
    platform::Profile& m_real;
};

} // namespace test_support
