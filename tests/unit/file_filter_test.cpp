/*
 * Checks how file filters written in the Windows style decide which names a file chooser shows.
 * ParseFilterPairs turns a text of NUL-separated pairs into descriptions with pattern lists, and
 * FilterShows then judges a name against one of these filters. The caller tells FilterShows
 * whether the file is executable, so the tests need no files on disk. HasExtension is tested apart
 * from the filters, on bare names and on paths.
 */
#include "platform/file_chooser/file_filter.h"

#include <gtest/gtest.h>

namespace {

using namespace std::literals;
using platform::FileFilter;

// The sv suffix keeps the length of the literal, NULs included; a plain C string would end after
// "Programs". In a new entry, a digit from 0 to 7 right after \0 would become part of the escape.
const auto kPrograms = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files (*.*)\0*.*\0\0"sv;
const auto kIcons = "Icon Files\0*.ico;*.exe;*.dll\0Icons\0*.ico\0Programs\0*.exe\0"
                    "Libraries\0*.dll\0All Files (*.*)\0*.*\0\0"sv;
const auto kSounds = "Waveform Audio (*.wav)\0*.wav\0All Files (*.*)\0*.*\0\0"sv;

TEST(FileFilter, SplitsPairsIntoDescriptionsAndPatterns) {
    auto programs = platform::ParseFilterPairs(kPrograms);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].description, "Programs");
    EXPECT_EQ(programs[0].patterns, (std::vector<std::string>{"*.exe", "*.pif", "*.com", "*.bat"}));
    EXPECT_EQ(programs[1].description, "All Files (*.*)");
    EXPECT_EQ(programs[1].patterns, std::vector<std::string>{"*.*"});

    auto icons = platform::ParseFilterPairs(kIcons);
    ASSERT_EQ(icons.size(), 5u);
    EXPECT_EQ(icons[3].description, "Libraries");

    // No closing empty entry, blanks around patterns, a pair without patterns.
    auto loose = platform::ParseFilterPairs("Text\0 *.txt ; *.doc\0Nothing\0\0Later\0*.x"sv);
    // The empty text after "Nothing" is that pair's pattern list and not the end of the filters.
    // The pair is dropped, and "Later" still follows as the second result.
    ASSERT_EQ(loose.size(), 2u);
    EXPECT_EQ(loose[0].patterns, (std::vector<std::string>{"*.txt", "*.doc"}));
    EXPECT_EQ(loose[1].description, "Later");
    EXPECT_EQ(loose[1].patterns, std::vector<std::string>{"*.x"});
    EXPECT_TRUE(platform::ParseFilterPairs(""sv).empty());
}

struct ShowCase {
    std::string_view pairs;
    // Index of the pair within the parsed text, starting at 0.
    std::size_t filter;
    const char* name;
    bool executable;
    bool shown;
};

// Patterns are widened for Linux: the program filter also shows .desktop files and an executable
// without an extension, and the first icon filter shows pictures such as PNG and SVG. That icon
// filter lists *.exe too, yet it hides the executable firefox, which the filter with *.exe alone
// shows. A change to one rule should be checked against the rows of both.
const ShowCase kShowCases[] = {
    {kPrograms, 0, "setup.exe", false, true},      {kPrograms, 0, "SETUP.EXE", false, true},
    {kPrograms, 0, "start.bat", false, true},      {kPrograms, 0, "firefox", true, true},
    {kPrograms, 0, "editor.desktop", false, true}, {kPrograms, 0, "readme", false, false},
    {kPrograms, 0, "notes.txt", false, false},     {kPrograms, 0, "logo.png", false, false},
    {kPrograms, 0, "setup.exe.txt", false, false}, {kPrograms, 1, "readme", false, true},
    {kPrograms, 1, "notes.txt", false, true},      {kIcons, 0, "app.ico", false, true},
    {kIcons, 0, "shell32.DLL", false, true},       {kIcons, 0, "logo.png", false, true},
    {kIcons, 0, "logo.svg", false, true},          {kIcons, 0, "logo.xpm", false, true},
    {kIcons, 0, "editor.desktop", false, true},    {kIcons, 0, "firefox", true, false},
    {kIcons, 0, "BUTTON_50.BMP", false, true},     {kIcons, 0, "logo.svgz", false, true},
    {kIcons, 0, "moricons.icl", false, true},      {kIcons, 0, "logo.svg.gz", false, false},
    {kIcons, 0, "notes.txt", false, false},        {kIcons, 2, "firefox", true, true},
    {kIcons, 3, "logo.png", false, false},         {kIcons, 4, "anything", false, true},
    {kSounds, 0, "ding.wav", false, true},         {kSounds, 0, "DING.WAV", false, true},
    {kSounds, 0, "ding.mp3", false, false},        {kSounds, 0, "firefox", true, false},
};

TEST(FileFilter, ShowsWhatEachWindowsFilterMeansOnLinux) {
    for (const ShowCase& c : kShowCases) {
        auto filters = platform::ParseFilterPairs(c.pairs);
        // A row with an index past the parsed filters makes at() throw instead of reading beyond
        // the vector.
        const FileFilter& filter = filters.at(c.filter);
        EXPECT_EQ(platform::FilterShows(filter, c.name, c.executable), c.shown)
            << filter.description << ": " << c.name << (c.executable ? " (executable)" : "");
    }
}

TEST(FileFilter, WildcardsMatchLikeWindows) {
    // In "AXCdef.TeXt" the ? takes X, the first * takes "def" and the second "eX". In "ac.txt" the
    // ? would use up the c and leave none for the pattern, and "abc.txc" fails because the pattern
    // must reach the end of the name.
    FileFilter f{"", {"a?c*.t*t"}};
    EXPECT_TRUE(platform::FilterShows(f, "abc.txt", false));
    EXPECT_TRUE(platform::FilterShows(f, "AXCdef.TeXt", false));
    EXPECT_FALSE(platform::FilterShows(f, "ac.txt", false));
    EXPECT_FALSE(platform::FilterShows(f, "abc.txc", false));
}

// A dot in a folder name does not count, while one at the very start or end of the last component
// does.
TEST(FileFilter, ExtensionIsADotInTheLastComponent) {
    EXPECT_FALSE(platform::HasExtension("notepad"));
    EXPECT_TRUE(platform::HasExtension("notepad.exe"));
    EXPECT_FALSE(platform::HasExtension("/opt/app.d/notepad"));
    EXPECT_TRUE(platform::HasExtension("dir/name."));
    EXPECT_TRUE(platform::HasExtension("/home/u/.profile"));
}

} // namespace
