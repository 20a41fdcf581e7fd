/*
 * Checks the life of the dock's settings: the constructor reads them from [Preferences], and the
 * whole section is written by WritePrefs or when the object ends. Tests that look at the final
 * file therefore put the object in an inner block or call WritePrefs themselves. Nine keys are
 * written each time in a fixed order, whether or not their values changed. Apart from the button
 * size, numbers are kept as read, within 16 bits.
 */
#include "config/dock_prefs.h"
#include "recording_profile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test_support::RecordingProfile;

// Both the default values and the order of writing, which the tests compare entry by entry. The
// version is written as 4.0, while the text in memory is 4.00.
const std::vector<std::string> kDefaultWrites = {
    "Double Click On Dock=1", "Keep Dock In Front=0",
    "Drop Files=1",           "Prompt Upon Exiting Windows=1",
    "Enable Sound Support=1", "Dock Position=0",
    "Dock Offset=0",          "Button Size=50",
    "INI Version=4.0",
};

// Keeps the lines in the order given, so the result can be compared with the file byte for byte.
std::string PreferencesSection(const std::vector<std::string>& lines) {
    std::string bytes = "[Preferences]\n";
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

TEST(DockPrefs, NoFileGivesTheDefaultsAndTheWholeSectionAtTheEnd) {
    RecordingProfile profile;
    {
        CDockPrefs prefs(profile);
        EXPECT_EQ(prefs.m_bDoubleClick, 1);
        EXPECT_EQ(prefs.m_bKeepInFront, 0);
        EXPECT_EQ(prefs.m_nDropMode, 1);
        EXPECT_EQ(prefs.m_bPromptOnExit, 1);
        EXPECT_EQ(prefs.m_nDockPosition, 0);
        EXPECT_EQ(prefs.m_nDockOffset, 0);
        EXPECT_EQ(prefs.m_nButtonSize, 50);
        EXPECT_EQ(prefs.m_bSoundEnabled, 1);
        EXPECT_EQ(prefs.m_strVersion, "4.00");
        EXPECT_EQ(prefs.m_strDate, "7/15/92");
        EXPECT_TRUE(profile.writes.empty()) << "reading writes nothing";
    }
    // No write was asked for: leaving the block alone produced all nine.
    EXPECT_EQ(profile.writes, kDefaultWrites);
    EXPECT_EQ(profile.FileBytes(), PreferencesSection(kDefaultWrites));
}

struct ReadCase {
    const char* name;
    std::string line;                // the one line of [Preferences] in the file
    // A pointer to a member, so that one loop can check a different setting in each case.
    std::int16_t CDockPrefs::*field; // the setting it gives
    std::int16_t inMemory;
    // The key keeps the spelling of the file, as in BUTTON size=80.
    std::string written; // the line after the next write
};

// An empty value counts as missing and gives the default, but a value without digits gives 0, even
// where the default is 1. The button sizes 60 and 0 fall back to 50. 65537 keeps its low 16 bits
// and becomes 1.
const std::vector<ReadCase> kReads = {
    {"button size 60 becomes 50", "Button Size=60", &CDockPrefs::m_nButtonSize, 50,
     "Button Size=50"},
    {"button size 0 becomes 50", "Button Size=0", &CDockPrefs::m_nButtonSize, 50, "Button Size=50"},
    {"button size 40 stays", "Button Size=40", &CDockPrefs::m_nButtonSize, 40, "Button Size=40"},
    {"button size 80 stays", "Button Size=80", &CDockPrefs::m_nButtonSize, 80, "Button Size=80"},
    {"dock position 2 stays", "Dock Position=2", &CDockPrefs::m_nDockPosition, 2,
     "Dock Position=2"},
    {"flag 5 stays", "Keep Dock In Front=5", &CDockPrefs::m_bKeepInFront, 5,
     "Keep Dock In Front=5"},
    {"negative offset stays", "Dock Offset=-7", &CDockPrefs::m_nDockOffset, -7, "Dock Offset=-7"},
    {"empty value gives the default", "Drop Files=", &CDockPrefs::m_nDropMode, 1, "Drop Files=1"},
    {"no digits give 0", "Double Click On Dock=yes", &CDockPrefs::m_bDoubleClick, 0,
     "Double Click On Dock=0"},
    {"16 bits are kept", "Enable Sound Support=65537", &CDockPrefs::m_bSoundEnabled, 1,
     "Enable Sound Support=1"},
    {"keys match in any case", "BUTTON size=80", &CDockPrefs::m_nButtonSize, 80, "BUTTON size=80"},
};

TEST(DockPrefs, ReadsCorrectsOnlyTheButtonSizeAndWritesBackWhatItHolds) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        RecordingProfile profile;
        profile.SetFileBytes(PreferencesSection({c.line}));
        {
            CDockPrefs prefs(profile);
            EXPECT_EQ(prefs.*c.field, c.inMemory);
        }
        // The key keeps its place and spelling; the other eight follow it.
        const std::string bytes = profile.FileBytes();
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the file begins with the section and this line.
        EXPECT_EQ(bytes.rfind("[Preferences]\n" + c.written + "\n", 0), 0u) << bytes;
        EXPECT_EQ(profile.writes.size(), 9u);
    }
}

TEST(DockPrefs, IniVersionIsNeverReadAndAlwaysWritten) {
    // A different version, an empty one and none at all must make no difference.
    for (const char* line : {"INI Version=9.9", "INI Version=", "Other=1"}) {
        SCOPED_TRACE(line);
        RecordingProfile profile;
        profile.SetFileBytes(PreferencesSection({line}));
        CDockPrefs prefs(profile);
        EXPECT_EQ(prefs.m_nButtonSize, 50);
        // Needed because the object is still alive when the file is checked below.
        prefs.WritePrefs();
        EXPECT_EQ(profile.GetPrivateProfileString("Preferences", "INI Version", "", "quaylet.ini"),
                  "4.0");
    }
}

TEST(DockPrefs, ChangingOneSettingRewritesTheWholeSectionInOrder) {
    RecordingProfile profile;
    profile.SetFileBytes(PreferencesSection(kDefaultWrites) + "[Main Dock]\nNumber Of Items=0\n");
    CDockPrefs prefs(profile);
    prefs.m_nDropMode = 0;
    // The section after [Preferences] has to come through unchanged, even though all nine keys are
    // written.
    prefs.WritePrefs();
    std::vector<std::string> expected = kDefaultWrites;
    // Index 2 is the place of Drop Files in the fixed order.
    expected[2] = "Drop Files=0";
    EXPECT_EQ(profile.writes, expected);
    EXPECT_EQ(profile.FileBytes(),
              PreferencesSection(expected) + "[Main Dock]\nNumber Of Items=0\n");
}

TEST(DockPrefs, TextsComeFromTheStringTableAndAreNeverWritten) {
    RecordingProfile profile;
    // This key looks like the source of the version text but must not change it.
    profile.SetFileBytes("[Preferences]\nVersion=9\n");
    {
        CDockPrefs prefs(profile);
        EXPECT_EQ("Version " + prefs.m_strVersion + " - " + prefs.m_strDate,
                  "Version 4.00 - 7/15/92");
    }
    const std::string bytes = profile.FileBytes();
    // The file does hold INI Version=4.0, but that lacks the second zero and so doesn't match.
    EXPECT_EQ(bytes.find("4.00"), std::string::npos);
    EXPECT_EQ(bytes.find("7/15/92"), std::string::npos);
}

} // namespace
