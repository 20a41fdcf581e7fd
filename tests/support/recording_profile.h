#pragma once
// The real profile engine over quaylet.ini in a private Windows directory,
// with every write noted together with the file as it stands right after it:
// the configuration tests see the order of the writes and that each one
// reached the file at once.

#include "file_bytes.h"
#include "platform/profile/forwarding_profile.h"
#include "platform/profile/ini_profile.h"
#include "platform/profile/profile_values.h"
#include "platform/text/ascii_case.h"
#include "temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

class RecordingProfile final : public platform::ForwardingProfile {
public:
    RecordingProfile() : ForwardingProfile(m_engine), m_engine(m_dir.Path()) {}

    std::string IniPath() const { return m_dir / "quaylet.ini"; }
    std::string FileBytes() const { return ReadBytes(IniPath()).value_or(""); }
    void SetFileBytes(const std::string& bytes) const { WriteBytes(IniPath(), bytes); }

    // "key=value" of each write so far, in order.
    std::vector<std::string> writes;

    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override {
        EXPECT_EQ(file, "quaylet.ini");
        EXPECT_TRUE(key && value) << "the dock never deletes keys or sections";
        const bool written =
            ForwardingProfile::WritePrivateProfileString(section, key, value, file);
        const std::string entry =
            std::string(key.value_or("")) + "=" + std::string(value.value_or(""));
        // Keys keep their spelling in the file, so the line is looked for
        // without regard to case.
        if (written) {
            EXPECT_NE(Lower(FileBytes()).find("\n" + Lower(entry) + "\n"), std::string::npos)
                << entry << " has not reached the file";
        }
        writes.push_back(entry);
        return written;
    }

private:
    static std::string Lower(std::string text) {
        std::ranges::transform(text, text.begin(), platform::AsciiLower);
        return text;
    }

    TempDir m_dir;
    platform::IniProfile m_engine;
};

} // namespace test_support
