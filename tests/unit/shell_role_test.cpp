/*
 * Checks how the dock decides that it is the Windows shell and, if so, starts the programs on the
 * load and run lists. The first two tests call the name matching and the list splitting directly.
 * The rest go through Dock, which writes ini files into its own directory, builds fresh profiles
 * over them and hands those to CheckShell. Starts land in a RecordingShell, whose list is compared
 * in order, name and show state together. The files must be written before Check is called,
 * because that call is what reads them.
 */
#include "file_bytes.h"
#include "launch/shell_role.h"
#include "platform/profile/ini_profile.h"
#include "platform/session/session_profile.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using launch::ShellRole;

// A Windows directory of its own, with system.ini and win.ini written as a
// user would write them, read through the real profile engine.
class WindowsDir {
public:
    void Write(const std::string& name, const std::string& text) const {
        test_support::WriteBytes(m_dir / name, text);
    }
    const std::string& Path() const { return m_dir.Path(); }

private:
    test_support::TempDir m_dir;
};

// Equality covers the show state too, so a right name started in the wrong state fails. The stream
// operator lets a failed comparison print both lists readably.
struct Start {
    std::string file;
    int showCmd;
    friend bool operator==(const Start&, const Start&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Start& s) {
        return os << "{\"" << s.file << "\", " << s.showCmd << "}";
    }
};

// Records every start; nothing is really started.
class RecordingShell final : public platform::Shell {
public:
    std::vector<Start> starts;

    unsigned ShellExecute(platform::HWND owner, std::string_view file, std::string_view params,
                          std::string_view dir, int showCmd) override {
        // Names from the lists are started with no owner, parameters or directory. Checking that
        // here applies it to each start in these tests.
        EXPECT_EQ(owner, nullptr);
        EXPECT_TRUE(params.empty());
        EXPECT_TRUE(dir.empty());
        starts.push_back({std::string(file), showCmd});
        // An empty name fails with 2, below the 32 that marks success, while other names succeed.
        // Tests with doubled blanks thus also show that a failed start does not end the list.
        return file.empty() ? 2 : 33;
    }
    unsigned WinExec(std::string_view, int) override {
        ADD_FAILURE() << "the shell role starts names through ShellExecute";
        return 2;
    }
};

constexpr int kMin = platform::SW_SHOWMINIMIZED;
constexpr int kNormal = platform::SW_SHOWNORMAL;

struct RoleCase {
    const char* name;
    std::string shell;
    bool dock;
};

// The name may sit anywhere in the value, but it must lie wholly within the first 254 characters.
// With 243 characters before the 11 of quaylet.exe it ends at exactly 254 and matches; one more
// pushes its last letter out.
TEST(ShellRole, ShellValueMatching) {
    const RoleCase cases[] = {
        {"another shell", "progman.exe", false},
        {"missing or empty", "", false},
        {"drive, directory, capitals", "C:\\TOOLS\\QUAYLET.EXE", true},
        {"followed by a blank and more", "quaylet.exe /x", true},
        {"a longer name ending in it", "myquaylet.exe", true},
        {"a Linux path", "/usr/local/bin/quaylet.exe", true},
        {"without the extension", "quaylet", false},
        {"only A-Z are lowered", "quaylet.\xC3\x89XE", false},
        {"within 254 characters", std::string(243, 'x') + "quaylet.exe", true},
        {"past 254 characters", std::string(244, 'x') + "quaylet.exe", false},
    };
    for (const RoleCase& c : cases) {
        EXPECT_EQ(launch::NamesTheDock(c.shell), c.dock) << c.name;
    }
}

struct SplitCase {
    const char* name;
    std::string list;
    std::vector<std::string> names;
};

// Each blank closes a name, even an empty one, and what follows the last blank counts only if it
// isn't empty. So " calc.exe" gives an empty name and calc.exe, while "calc.exe " gives just
// calc.exe.
TEST(ShellRole, SplitsOnBlanksOnly) {
    const SplitCase cases[] = {
        {"empty list", "", {}},
        {"one name", "clock.exe", {"clock.exe"}},
        {"two blanks give an empty name", "clock.exe  calc.exe", {"clock.exe", "", "calc.exe"}},
        {"leading blank gives an empty name", " calc.exe", {"", "calc.exe"}},
        {"trailing blank ends the list", "calc.exe ", {"calc.exe"}},
        {"a lone blank", " ", {""}},
        {"tabs and commas belong to names", "a,b\tc d", {"a,b\tc", "d"}},
        {"quotes group nothing", "\"/opt/my app\" x", {"\"/opt/my", "app\"", "x"}},
    };
    for (const SplitCase& c : cases) {
        // A fresh shell for each case keeps the starts of earlier cases out of the comparison.
        RecordingShell shell;
        launch::StartNames(shell, c.list, kMin);
        std::vector<Start> expected;
        for (const std::string& n : c.names) {
            expected.push_back({n, kMin});
        }
        EXPECT_EQ(shell.starts, expected) << c.name;
    }
}

struct Dock {
    WindowsDir dir;
    RecordingShell shell;
    bool sessionProgram = false;
    void Shell(const std::string& value) const {
        dir.Write("system.ini", "[boot]\nshell=" + value + "\n");
    }
    void Lists(const std::string& load, const std::string& run) const {
        dir.Write("win.ini", "[windows]\nload=" + load + "\nrun=" + run + "\n");
    }
    // The profiles are built anew on each call, so they see whatever Shell and Lists wrote
    // beforehand. A list that was never written leaves its file absent, which some tests rely on.
    ShellRole Check() {
        // The profile as the dock builds it: the session layer over the files.
        platform::IniProfile files(dir.Path());
        platform::SessionProfile profile(files, sessionProgram);
        return launch::CheckShell(profile, shell);
    }
};

// The doubled blank yields an empty name between a.exe and c.exe, and both c.exe and the run list
// are still started after it fails.
TEST(ShellRole, LoadStartsMinimizedBeforeRunShownNormally) {
    Dock dock;
    dock.Shell("quaylet.exe");
    dock.Lists("a.exe  c.exe", "b.exe d.exe");
    EXPECT_EQ(dock.Check(), ShellRole::kShell);
    const std::vector<Start> expected = {
        {"a.exe", kMin}, {"", kMin}, {"c.exe", kMin}, {"b.exe", kNormal}, {"d.exe", kNormal}};
    EXPECT_EQ(dock.shell.starts, expected);
}

TEST(ShellRole, NotTheShellStartsNothing) {
    Dock dock;
    dock.Shell("progman.exe");
    dock.Lists("a.exe", "b.exe");
    EXPECT_EQ(dock.Check(), ShellRole::kNotShell);
    EXPECT_TRUE(dock.shell.starts.empty());
}

TEST(ShellRole, ShellWithEmptyOrMissingListsStartsNothing) {
    Dock empty;
    empty.Shell("C:\\WINDOWS\\QUAYLET.EXE");
    empty.Lists("", "");
    EXPECT_EQ(empty.Check(), ShellRole::kShell);
    EXPECT_TRUE(empty.shell.starts.empty());

    Dock missing; // no win.ini at all
    missing.Shell("quaylet.exe");
    EXPECT_EQ(missing.Check(), ShellRole::kShell);
    EXPECT_TRUE(missing.shell.starts.empty());
}

// No system.ini is written here, so the answer can only come from the session layer. The run list
// is still read from win.ini.
TEST(ShellRole, SessionProgramIsTheShellWithoutSystemIni) {
    Dock dock;
    dock.sessionProgram = true;
    dock.Lists("", "b.exe");
    EXPECT_EQ(dock.Check(), ShellRole::kShell);
    EXPECT_EQ(dock.shell.starts, (std::vector<Start>{{"b.exe", kNormal}}));
}

TEST(ShellRole, ListsAreReadWhole) {
    // Full paths pass 254 characters easily; the name across that mark is
    // started whole, not cut.
    const std::string first = "/opt/" + std::string(240, 'a') + "/first";
    // The first path has 251 characters, so with the blank the second begins at character 253. A
    // cut at 254 would leave only "/o" of it.
    const std::string second = "/opt/" + std::string(40, 'b') + "/second";
    Dock dock;
    dock.Shell("quaylet.exe");
    dock.Lists("", first + " " + second);
    ASSERT_GT(first.size() + 1 + second.size(), 300u);
    dock.Check();
    EXPECT_EQ(dock.shell.starts, (std::vector<Start>{{first, kNormal}, {second, kNormal}}));
}

} // namespace
