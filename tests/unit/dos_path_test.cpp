// DOS paths in a Wine prefix made here: drive links, names in any case, ".."
// by name, missing drives and folders, links that point nowhere; and the
// resolver's last place for bare names, Wine's own Windows folders.

#include "platform/windows_dir/dos_path.h"
#include "platform/windows_dir/file_resolver.h"
#include "platform/windows_dir/windows_dir.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace platform;

namespace {

void WriteFile(const fs::path& path,
               fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "MZ\n";
    fs::permissions(path, mode);
}

// A prefix as Wine makes it, a second drive elsewhere, a drive whose link
// points nowhere and a folder of drive C that is a link out of the prefix.
class DosPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"windows/notepad.exe", "windows/README.TXT", "windows/foo.bar.exe",
              "windows/system32/WINHLP32.EXE", "windows/system32/regedit.exe",
              "Program Files/Game/Sol.exe", "mixed/ABC", "mixed/abc", "mixed/XYZ", "mixed/XyZ"})
            m_prefix.Write(name, "MZ");
        WriteFile(m_root / "outside/Data.txt");
        fs::create_directory_symlink(m_root / "outside", m_prefix.DriveC("linked"));
        WriteFile(m_root / "cdrom/Sounds/Tada.wav");
        m_prefix.LinkDrive('d', (m_root / "cdrom").string());
        m_prefix.LinkDrive('e', (m_root / "nowhere").string());
    }

    std::string Drive(const std::string& rest) const {
        return m_prefix.Path() + "/dosdevices/" + rest;
    }

    test_support::TempDir m_dir;
    const fs::path m_root = m_dir.Path();
    test_support::WinePrefix m_prefix{(m_root / "wine").string()};
};

TEST(DosPath, DriveLetterAndColonMakeADosPath) {
    for (const char* name : {"C:\\WINDOWS", "c:", "z:games", "D:/sounds"})
        EXPECT_TRUE(IsDosPath(name)) << name;
    for (const char* name :
         {"", "C", "1:\\x", "::", "/c:/x", "notepad", "\\\\server\\share", "\xc3\xa9:x", "@:x"})
        EXPECT_FALSE(IsDosPath(name)) << name;
}

TEST(DosPath, PrefixIsWineprefixElseDotWineAtHome) {
    const char* home = std::getenv("HOME");
    ::setenv("HOME", "/home/someone", 1);
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(WinePrefix(), "/home/someone/.wine");
    ::setenv("WINEPREFIX", "/srv/prefix", 1);
    EXPECT_EQ(WinePrefix(), "/srv/prefix");
    EXPECT_EQ(LinuxPath("c:\\x"), "/srv/prefix/dosdevices/c:/x");
    EXPECT_EQ(LinuxPath("/usr/bin/x"), "/usr/bin/x");
    EXPECT_EQ(LinuxPath("notepad"), "notepad");
    ::unsetenv("WINEPREFIX");
    ::setenv("HOME", home ? home : "/", 1);
}

TEST_F(DosPathTest, NamesMatchInAnyCaseAndDotDotGoesByName) {
    struct Case {
        const char* dos;
        std::string path;
    };
    const std::string notepad = Drive("c:/windows/notepad.exe");
    const Case cases[] = {
        {"C:\\WINDOWS\\NOTEPAD.EXE", notepad},
        {"c:\\windows\\notepad.exe", notepad},
        {"c:\\Windows\\NotePad.Exe", notepad},
        {"C:/windows/NOTEPAD.exe", notepad},
        {"C:\\\\WINDOWS\\.\\\\NOTEPAD.EXE\\", notepad},
        {"C:WINDOWS\\NOTEPAD.EXE", notepad},
        {"c:\\WINDOWS\\system32\\winhlp32.exe", Drive("c:/windows/system32/WINHLP32.EXE")},
        {"C:\\PROGRAM FILES\\game\\SOL.EXE", Drive("c:/Program Files/Game/Sol.exe")},
        {"C:\\program files\\GAME\\..\\..\\WINDOWS\\notepad.exe", notepad},
        // A ".." at the root of the drive leaves the path there, as a path
        // normaliser does; it is not kept for a later ".." to cancel.
        {"C:\\..\\windows\\notepad.exe", notepad},
        {"C:\\WINDOWS\\..\\..\\WINDOWS\\NOTEPAD.EXE", notepad},
        {"C:\\..\\..\\windows\\notepad.exe", notepad},
        // By name, as Windows takes it: the link's own parent does not count.
        {"C:\\LINKED\\..\\WINDOWS\\NOTEPAD.EXE", notepad},
        {"C:\\LINKED\\DATA.TXT", Drive("c:/linked/Data.txt")},
        {"D:\\SOUNDS\\TADA.WAV", Drive("d:/Sounds/Tada.wav")},
        {"c:", Drive("c:")},
        {"C:\\", Drive("c:")},
        // The exact name wins, then the one in lower case, then the first
        // of the matches.
        {"C:\\mixed\\abc", Drive("c:/mixed/abc")},
        {"C:\\mixed\\ABC", Drive("c:/mixed/ABC")},
        {"C:\\mixed\\Abc", Drive("c:/mixed/abc")},
        {"C:\\mixed\\Xyz", Drive("c:/mixed/XYZ")},
        {"C:\\mixed\\xyZ", Drive("c:/mixed/XYZ")},
    };
    for (const Case& c : cases) {
        const std::string path = DosPathInPrefix(c.dos, m_prefix.Path());
        EXPECT_EQ(path, c.path) << c.dos;
        EXPECT_TRUE(fs::exists(path)) << c.dos;
    }
    EXPECT_EQ(DosPathInPrefix("c:\\windows", m_prefix.Path() + "/"), Drive("c:/windows"));
}

// What does not map names no file, and what of it is missing shows in the
// path: the folder above a missing file is there, that of a missing folder
// is not.
TEST_F(DosPathTest, PathsThatDoNotMapNameNoFile) {
    struct Case {
        const char* dos;
        bool folderExists;
    };
    const Case cases[] = {
        {"C:\\WINDOWS\\NOSUCH.EXE", true},
        {"C:\\NOFOLDER\\SOL.EXE", false},
        {"Q:\\GAMES\\SOL.EXE", false}, // no such drive
        {"E:\\FILE.TXT", false},       // a drive whose link points nowhere
        {"C:\\WINDOWS\\NOTEPAD.EXE\\X", false},
    };
    for (const Case& c : cases) {
        const fs::path path = DosPathInPrefix(c.dos, m_prefix.Path());
        EXPECT_FALSE(fs::exists(path)) << c.dos << " -> " << path;
        EXPECT_EQ(fs::is_directory(path.parent_path()), c.folderExists) << c.dos << " -> " << path;
    }
    EXPECT_FALSE(
        fs::exists(DosPathInPrefix("C:\\WINDOWS\\NOTEPAD.EXE", (m_root / "no-prefix").string())));
}

// The resolver over the same prefix: DOS paths and DOS working directories,
// and bare names found in Wine's C:\windows and C:\windows\system32 only
// after the working directory, the Windows directory, PATH and the
// desktop entries.
class WineNamesTest : public DosPathTest {
protected:
    void SetUp() override {
        DosPathTest::SetUp();
        m_saved = {Saved("PATH"), Saved("QUAYLET_WINDIR"), Saved("XDG_DATA_HOME"),
                   Saved("XDG_DATA_DIRS")};
        ::setenv("PATH", (m_root / "bin").c_str(), 1);
        ::setenv("QUAYLET_WINDIR", (m_root / "windir").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (m_root / "none").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

    static std::pair<std::string, std::optional<std::string>> Saved(const char* name) {
        const char* value = std::getenv(name);
        return {name, value ? std::optional<std::string>(value) : std::nullopt};
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(WineNamesTest, DosPathsAndDosWorkingDirectoriesResolve) {
    EXPECT_EQ(ResolveFile("C:\\WINDOWS\\NOTEPAD.EXE", ""), Drive("c:/windows/notepad.exe"));
    EXPECT_EQ(ResolveFile("c:\\windows", "/elsewhere"), Drive("c:/windows"));
    EXPECT_EQ(ResolveFile("C:\\WINDOWS\\NOSUCH.EXE", ""), std::nullopt);
    EXPECT_EQ(ResolveFile("E:\\FILE.TXT", ""), std::nullopt);
    EXPECT_EQ(ResolveFile("SOL.EXE", "c:\\program files\\game"),
              Drive("c:/Program Files/Game/Sol.exe"));
    EXPECT_EQ(ResolveFile("Game\\sol.exe", "C:\\Program Files"),
              Drive("c:/Program Files/Game/Sol.exe"));
    EXPECT_EQ(ResolveFile("game/SOL.exe", "C:\\Program Files"),
              Drive("c:/Program Files/Game/Sol.exe"));
}

TEST_F(WineNamesTest, BareNamesFindWineProgramsLast) {
    const std::string notepad = Drive("c:/windows/notepad.exe");
    EXPECT_EQ(ResolveFile("notepad", ""), notepad);
    EXPECT_EQ(ResolveFile("NOTEPAD", ""), notepad);
    EXPECT_EQ(ResolveFile("Notepad.Exe", ""), notepad);
    EXPECT_EQ(ResolveFile("winhlp32", ""), Drive("c:/windows/system32/WINHLP32.EXE"));
    // A name with an extension is taken as it is, without .EXE.
    EXPECT_EQ(ResolveFile("readme.txt", ""), Drive("c:/windows/README.TXT"));
    EXPECT_EQ(ResolveFile("foo.bar", ""), std::nullopt);
    EXPECT_EQ(ResolveFile("system32\\regedit", ""), std::nullopt);
    EXPECT_EQ(ResolveFile("nosuch", ""), std::nullopt);
    EXPECT_EQ(ResolveFile("windows", ""), std::nullopt) << "a folder is no program";

    // Everything else comes first: PATH, a desktop entry, the Windows
    // directory, the working directory.
    WriteFile(m_root / "bin/notepad", fs::perms::owner_all);
    EXPECT_EQ(ResolveFile("notepad", ""), (m_root / "bin/notepad").string());
    WriteFile(m_root / "data/applications/regedit.desktop");
    EXPECT_EQ(ResolveFile("regedit", ""), (m_root / "data/applications/regedit.desktop").string());
    WriteFile(m_root / "windir/winhlp32");
    EXPECT_EQ(ResolveFile("winhlp32", ""), (m_root / "windir/winhlp32").string());
    WriteFile(m_root / "work/readme.txt");
    EXPECT_EQ(ResolveFile("readme.txt", (m_root / "work").string()),
              (m_root / "work/readme.txt").string());
}

} // namespace
