#include "launch/shell_role.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using launch::ShellRole;

// The three values the shell role reads, keyed by file, section and key.
// The profile engine has its own tests; here only the values matter.
class ValuesProfile final : public platform::Profile {
public:
    std::map<std::string, std::string> values; // "file/section/key" -> value
    std::vector<std::string> reads;

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue,
                                        std::string_view file) override {
        const std::string path = std::string(file) + "/" + std::string(section) + "/" + std::string(key);
        reads.push_back(path);
        const auto it = values.find(path);
        return it == values.end() ? std::string(defaultValue) : it->second;
    }
    std::int32_t GetPrivateProfileInt(std::string_view, std::string_view, std::int32_t defaultValue,
                                      std::string_view) override {
        return defaultValue;
    }
    bool WritePrivateProfileString(std::string_view, std::optional<std::string_view>,
                                   std::optional<std::string_view>, std::string_view) override {
        ADD_FAILURE() << "the shell role writes nothing";
        return false;
    }
};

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
        EXPECT_EQ(owner, nullptr);
        EXPECT_TRUE(params.empty());
        EXPECT_TRUE(dir.empty());
        starts.push_back({std::string(file), showCmd});
        return file.empty() ? 2 : 33;
    }
    unsigned WinExec(std::string_view, int) override {
        ADD_FAILURE() << "the shell role starts names through ShellExecute";
        return 2;
    }
};

class FixedSession final : public platform::Session {
public:
    bool sessionProgram = false;
    bool IsSessionProgram() const override { return sessionProgram; }
    void ExitWindows() override { ADD_FAILURE() << "the shell role does not end the session"; }
};

constexpr int kMin = platform::SW_SHOWMINIMIZED;
constexpr int kNormal = platform::SW_SHOWNORMAL;

struct RoleCase {
    const char* name;
    std::string shell;
    bool dock;
};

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
    ValuesProfile profile;
    RecordingShell shell;
    FixedSession session;
    ShellRole Check() { return launch::CheckShell(profile, shell, session); }
};

TEST(ShellRole, LoadStartsMinimizedBeforeRunShownNormally) {
    Dock dock;
    dock.profile.values = {{"system.ini/boot/shell", "quaylet.exe"},
                           {"win.ini/windows/load", "a.exe  c.exe"},
                           {"win.ini/windows/run", "b.exe d.exe"}};
    EXPECT_EQ(dock.Check(), ShellRole::kShell);
    const std::vector<Start> expected = {
        {"a.exe", kMin}, {"", kMin}, {"c.exe", kMin}, {"b.exe", kNormal}, {"d.exe", kNormal}};
    EXPECT_EQ(dock.shell.starts, expected);
}

TEST(ShellRole, NotTheShellStartsNothingAndReadsNoList) {
    Dock dock;
    dock.profile.values = {{"system.ini/boot/shell", "progman.exe"},
                           {"win.ini/windows/load", "a.exe"},
                           {"win.ini/windows/run", "b.exe"}};
    EXPECT_EQ(dock.Check(), ShellRole::kNotShell);
    EXPECT_TRUE(dock.shell.starts.empty());
    EXPECT_EQ(dock.profile.reads, std::vector<std::string>{"system.ini/boot/shell"});
}

TEST(ShellRole, ShellWithEmptyListsStartsNothing) {
    Dock dock;
    dock.profile.values = {{"system.ini/boot/shell", "C:\\WINDOWS\\QUAYLET.EXE"}};
    EXPECT_EQ(dock.Check(), ShellRole::kShell);
    EXPECT_TRUE(dock.shell.starts.empty());
}

TEST(ShellRole, SessionProgramIsTheShellWithoutSystemIni) {
    Dock dock;
    dock.session.sessionProgram = true;
    dock.profile.values = {{"win.ini/windows/run", "b.exe"}};
    EXPECT_EQ(dock.Check(), ShellRole::kShell);
    EXPECT_EQ(dock.shell.starts, (std::vector<Start>{{"b.exe", kNormal}}));
}

TEST(ShellRole, ListsAreReadWhole) {
    // Full paths pass 254 characters easily; the name across that mark is
    // started whole, not cut.
    const std::string first = "/opt/" + std::string(240, 'a') + "/first";
    const std::string second = "/opt/" + std::string(40, 'b') + "/second";
    Dock dock;
    dock.profile.values = {{"system.ini/boot/shell", "quaylet.exe"},
                           {"win.ini/windows/run", first + " " + second}};
    ASSERT_GT(first.size() + 1 + second.size(), 300u);
    dock.Check();
    EXPECT_EQ(dock.shell.starts, (std::vector<Start>{{first, kNormal}, {second, kNormal}}));
}

} // namespace
