// Windows programs started through LinuxShell reach Wine: a copy of the
// start recorder stands in for the loader, as "wine" or "wine64" on PATH or
// as $WINELOADER, and records the arguments, directory and environment.

#include "platform/shell/command_line.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_linux.h"
#include "start_record.h"
#include "temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

namespace {

class WineStartTest : public ::testing::Test {
protected:
    // PATH is narrowed to the test's own bin folder, so a Wine installed on the machine can't be
    // found and each test decides which loaders exist.
    void SetUp() override {
        for (const char* dir : {"/bin", "/other", "/records", "/work dir", "/programs"})
            fs::create_directories(m_root.Path() + dir);
        ::setenv("QUAYLET_RECORD_DIR", (m_root / "records").c_str(), 1);
        ::setenv("PATH", (m_root / "bin").c_str(), 1);
        ::unsetenv("WINELOADER");
        ::unsetenv("DISPLAY");
        // The explicit length of 8 keeps the zero bytes; without it the string would end at the
        // first of them, after three bytes.
        m_root.Write("programs/game.exe", std::string("MZ\x90\0\3\0\0\0", 8));
    }
    void TearDown() override {
        ::setenv("PATH", m_path.c_str(), 1);
        ::unsetenv("QUAYLET_RECORD_DIR");
        ::unsetenv("WINELOADER");
        ::unsetenv("WINEPREFIX");
    }

    // A stand-in Wine loader at NAME under the test's folder.
    std::string Loader(const std::string& name) {
        // Each loader is a separate copy, so the first recorded argument, its own path, tells
        // which one was started.
        const std::string path = m_root / name;
        fs::copy_file(QUAYLET_RECORDER, path, fs::copy_options::overwrite_existing);
        return path;
    }

    // The record the one program started last left.
    StartRecord AwaitRecord() {
        // The main loop is run while polling until a record turns up. If none does, the
        // expectation fails and an empty record is returned, so the caller's comparisons fail as
        // well instead of reading an empty optional.
        std::optional<StartRecord> record;
        EXPECT_TRUE(RunMainLoopUntil([&] {
            record = TakeStartRecord(m_root / "records");
            return record.has_value();
        })) << "the loader was not started";
        return record.value_or(StartRecord{});
    }

    test_support::TempDir m_root;
    // Taken when the fixture is constructed, which is before SetUp replaces PATH, so TearDown can
    // put the real value back.
    const std::string m_path = std::getenv("PATH");
    platform::LinuxShell m_shell;
};

TEST_F(WineStartTest, WindowsProgramRunsAsWineProgramParametersInItsDirectory) {
    const std::string wine = Loader("bin/wine");
    const std::string program = m_root / "programs/game.exe";
    ::setenv("WINEPREFIX", "/a prefix/of mine", 1);
    EXPECT_EQ(m_shell.ShellExecute(nullptr, program, "/level 3 \"C:\\saved games\\one\" $HOME;x",
                                   m_root / "work dir", platform::SW_SHOWNORMAL),
              platform::kStarted);
    const StartRecord record = AwaitRecord();
    // The parameters are split into words with the quotes removed and backslashes kept. $HOME;x
    // arrives as written, which shows that no command shell expands it or splits it at the
    // semicolon.
    EXPECT_EQ(record.args,
              (Words{wine, program, "/level", "3", "C:\\saved games\\one", "$HOME;x"}));
    EXPECT_EQ(record.cwd, m_root / "work dir");
    // A session id equal to the process id means that the program leads a session of its own,
    // apart from that of the process that started it.
    EXPECT_EQ(record.sid, record.pid);
    EXPECT_NE(std::find(record.env.begin(), record.env.end(), "WINEPREFIX=/a prefix/of mine"),
              record.env.end());

    // A bare name in the working directory, and Run's first word.
    EXPECT_EQ(m_shell.ShellExecute(nullptr, "game.exe", "", m_root / "programs", 1),
              platform::kStarted);
    // Only the bare name was given, yet the loader receives the full path, found through the
    // working directory.
    EXPECT_EQ(AwaitRecord().args, (Words{wine, program}));
    // WinExec takes a single command line, so the program path is quoted to stay one word even if
    // the temporary folder's name has a blank.
    EXPECT_EQ(m_shell.WinExec(platform::QuoteCommandLineWord(program) + " one \"two three\"", 1),
              platform::kStarted);
    EXPECT_EQ(AwaitRecord().args, (Words{wine, program, "one", "two three"}));
}

// Loaders are added from the lowest preference to the highest, and earlier ones stay in place, so
// each step proves precedence and not mere presence. The same shell object is used throughout, so
// the choice must be made afresh at each start. The blank in the last loader's name shows that
// $WINELOADER is taken as one path, not split into words.
TEST_F(WineStartTest, WineIsWineLoaderElseWineOnPathThenWine64) {
    const std::string program = m_root / "programs/game.exe";
    const std::string wine64 = Loader("bin/wine64");
    EXPECT_EQ(m_shell.ShellExecute(nullptr, program, "", {}, 1), platform::kStarted);
    EXPECT_EQ(AwaitRecord().args, (Words{wine64, program}));

    const std::string wine = Loader("bin/wine");
    EXPECT_EQ(m_shell.ShellExecute(nullptr, program, "", {}, 1), platform::kStarted);
    EXPECT_EQ(AwaitRecord().args, (Words{wine, program}));

    const std::string own = Loader("other/my wine");
    ::setenv("WINELOADER", own.c_str(), 1);
    EXPECT_EQ(m_shell.ShellExecute(nullptr, program, "", {}, 1), platform::kStarted);
    const StartRecord record = AwaitRecord();
    EXPECT_EQ(record.args, (Words{own, program}));
    EXPECT_NE(std::find(record.env.begin(), record.env.end(), "WINELOADER=" + own),
              record.env.end());
}

// No loader is created here, so the bin folder on PATH is empty. The three files show that either
// sign marks a Windows program: setup.BAT has only the name, without MZ at its start, while
// document.txt has only the MZ.
TEST_F(WineStartTest, WithoutWineAWindowsProgramSaysSo) {
    m_root.Write("programs/setup.BAT", "@echo off\r\n");
    m_root.Write("programs/document.txt", "MZ is how this note starts\n");
    for (const char* name : {"game.exe", "setup.BAT", "document.txt"}) {
        SCOPED_TRACE(name);
        const std::string program = m_root / ("programs/" + std::string(name));
        EXPECT_EQ(m_shell.ShellExecute(nullptr, program, "", {}, 1), platform::kErrorNoWine);
        EXPECT_EQ(m_shell.WinExec(platform::QuoteCommandLineWord(program), 1),
                  platform::kErrorNoWine);
        // A loader that is named but not there is no Wine either.
        ::setenv("WINELOADER", (m_root / "other/missing-wine").c_str(), 1);
        EXPECT_EQ(m_shell.ShellExecute(nullptr, program, "", {}, 1), platform::kErrorNoWine);
        ::unsetenv("WINELOADER");
    }
    // The errors of a start that never reaches Wine stay as they are.
    EXPECT_EQ(m_shell.ShellExecute(nullptr, m_root / "programs/missing.exe", "", {}, 1),
              platform::kErrorFileNotFound);
    // The file exists and Wine is absent, yet the missing working directory is the error reported,
    // so it takes precedence over the lack of Wine.
    EXPECT_EQ(m_shell.ShellExecute(nullptr, m_root / "programs/game.exe", "", m_root / "no dir", 1),
              platform::kErrorPathNotFound);
}

// Wine is present on PATH, so it would show up as the first recorded argument if either program
// were handed to it.
TEST_F(WineStartTest, LinuxProgramsWithAWindowsNameStartThemselves) {
    Loader("bin/wine");
    const std::string tool = Loader("programs/tool.exe");
    m_root.Write("programs/script.cmd", "#!" QUAYLET_RECORDER "\n");
    // The script needs execute permission for the system to run it through its first line.
    fs::permissions(m_root / "programs/script.cmd", fs::perms::owner_all);
    EXPECT_EQ(m_shell.ShellExecute(nullptr, tool, "x", {}, 1), platform::kStarted);
    EXPECT_EQ(AwaitRecord().args, (Words{tool, "x"}));
    EXPECT_EQ(m_shell.ShellExecute(nullptr, m_root / "programs/script.cmd", "y", {}, 1),
              platform::kStarted);
    // The system starts the interpreter named after #! and passes it the script's path ahead of
    // the parameters, so the recorder sees itself first, then the script, then y.
    EXPECT_EQ(AwaitRecord().args, (Words{QUAYLET_RECORDER, m_root / "programs/script.cmd", "y"}));
}

} // namespace
