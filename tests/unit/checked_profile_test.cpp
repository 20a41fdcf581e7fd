// The profile that keeps failed writes for one report, over the real engine
// refusing values with a line break: what the report names for one key,
// several, a whole section and several files; that a report is given once;
// and that failures left unreported go to stderr when it goes.
#include "file_bytes.h"
#include "platform/profile/checked_profile.h"
#include "platform/profile/ini_profile.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr char kRefused[] = "a value holds a line break or a NUL";

struct Write {
    const char* file;
    const char* section;
    const char* key;
};

class CheckedProfileTest : public ::testing::Test {
protected:
    // Makes the writes WRITES fail: the engine refuses a value with a line
    // break.
    void Fail(platform::CheckedProfile& profile, const std::vector<Write>& writes) {
        for (const Write& w : writes)
            EXPECT_FALSE(profile.WritePrivateProfileString(w.section, w.key, "two\nlines", w.file));
    }

    test_support::TempDir m_dir;
    platform::IniProfile m_engine{m_dir.Path()};
};

TEST_F(CheckedProfileTest, TheReportNamesWhatWasNotSavedAndWhy) {
    struct Case {
        std::vector<Write> writes;
        std::string report;
    };
    const std::string why = std::string(": ") + kRefused + ".";
    const Case cases[] = {
        {{{"quaylet.ini", "Main Dock", "Item #3"}},
         "The change to \"Item #3\" in quaylet.ini could not be saved" + why},
        // The same key twice is one change.
        {{{"quaylet.ini", "Main Dock", "Item #3"}, {"quaylet.ini", "Main Dock", "Item #3"}},
         "The change to \"Item #3\" in quaylet.ini could not be saved" + why},
        {{{"quaylet.ini", "Main Dock", "Number Of Items"}, {"quaylet.ini", "Main Dock", "Item #4"}},
         "The changes to \"Number Of Items\" and \"Item #4\" in quaylet.ini could not be saved" +
             why},
        {{{"quaylet.ini", "Main Dock", "Item #1"},
          {"quaylet.ini", "Main Dock", "Item #2"},
          {"quaylet.ini", "Preferences", "Button Size"}},
         "The changes to \"Item #1\", \"Item #2\" and \"Button Size\" in quaylet.ini could not be "
         "saved" +
             why},
        {{{"quaylet.ini", "Main Dock", "Item #1"},
          {"quaylet.ini", "Main Dock", "Item #2"},
          {"quaylet.ini", "Main Dock", "Item #3"}},
         "The changes to \"Item #1\", \"Item #2\" and \"Item #3\" in quaylet.ini could not be "
         "saved" +
             why},
        // More keys of one section than a sentence should list.
        {{{"quaylet.ini", "Main Dock", "Item #1"},
          {"quaylet.ini", "Main Dock", "Item #2"},
          {"quaylet.ini", "Main Dock", "Item #3"},
          {"quaylet.ini", "Main Dock", "Number Of Items"}},
         "The changes to [Main Dock] in quaylet.ini could not be saved" + why},
        {{{"quaylet.ini", "Main Dock", "Item #1"}, {"win.ini", "Desktop", "Wallpaper"}},
         "The changes to \"Item #1\" in quaylet.ini and \"Wallpaper\" in win.ini could not be "
         "saved" +
             why},
    };
    for (const Case& c : cases) {
        platform::CheckedProfile profile(m_engine);
        Fail(profile, c.writes);
        EXPECT_EQ(profile.TakeFailureReport(), c.report);
        EXPECT_EQ(profile.TakeFailureReport(), std::nullopt) << "told once";
    }
}

TEST_F(CheckedProfileTest, SavedWritesAndReadsReportNothing) {
    platform::CheckedProfile profile(m_engine);
    EXPECT_TRUE(profile.WritePrivateProfileString("Main Dock", "Item #1", "saved", "quaylet.ini"));
    EXPECT_EQ(profile.GetPrivateProfileString("Main Dock", "Item #1", "", "quaylet.ini"), "saved");
    EXPECT_EQ(profile.TakeFailureReport(), std::nullopt);
}

TEST_F(CheckedProfileTest, FailuresLeftUnreportedGoToStderrWhenItGoes) {
    const std::string log = m_dir / "stderr";
    const int saved = ::dup(2);
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    {
        platform::CheckedProfile reported(m_engine);
        Fail(reported, {{"quaylet.ini", "Main Dock", "Item #1"}});
        reported.TakeFailureReport();
        platform::CheckedProfile leftOver(m_engine);
        Fail(leftOver, {{"quaylet.ini", "Preferences", "Button Size"}});
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(test_support::ReadBytes(log).value_or(""),
              std::string(program_invocation_short_name) +
                  ": The change to \"Button Size\" in quaylet.ini could not be saved: " + kRefused +
                  ".\n");
}

} // namespace
