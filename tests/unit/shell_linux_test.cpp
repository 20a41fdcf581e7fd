// Starts real programs through LinuxShell: the start recorder for program
// files, a sandboxed desktop entry and mimeapps.list for documents, folders
// and entries, and files made here for every error code.

#include "file_bytes.h"
#include "platform/shell/command_line.h"
#include "platform/shell/shell_linux.h"
#include "platform/window/window_system.h"
#include "start_record.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;
using platform::LinuxShell;

// posix_spawn fails with this errno while it is not 0, so the mapping of
// failures that cannot be caused for real here (memory, process limits as
// root) is shown through the real start path.
static int g_injectedSpawnError = 0;
// The linker's --wrap=posix_spawn option sends calls of posix_spawn to __wrap_posix_spawn and
// leaves the library's own function under the __real_ name.
extern "C" int __real_posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*,
                                  const posix_spawnattr_t*, char* const[], char* const[]);
extern "C" int __wrap_posix_spawn(pid_t* pid, const char* path,
                                  const posix_spawn_file_actions_t* actions,
                                  const posix_spawnattr_t* attr, char* const argv[],
                                  char* const envp[]) {
    // posix_spawn reports failure by its return value and not through errno, so returning the
    // number is the whole imitation; nothing is started and pid is left unset.
    if (g_injectedSpawnError)
        return g_injectedSpawnError;
    return __real_posix_spawn(pid, path, actions, attr, argv, envp);
}

namespace {

std::optional<test_support::TempDir> g_sandboxDir;
std::optional<test_support::WinePrefix> g_wine;
std::string g_root; // the sandbox, made before GIO reads its environment

// The temporary stream closes at the end of its statement, so the text is written before the mode
// is set. chmod gives the exact mode, which the umask cannot narrow, also when the file was there
// already.
void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

std::string Records() {
    return g_root + "/records";
}

class Sandbox : public ::testing::Environment {
public:
    void SetUp() override {
        g_root = g_sandboxDir.emplace().Path();
        for (const char* dir :
             {"/home", "/data/applications", "/config", "/sys", "/windows", "/records", "/work"})
            fs::create_directories(g_root + dir);
        // Only the mime database of the system, none of its applications.
        fs::create_directory_symlink("/usr/share/mime", g_root + "/sys/mime");
        ::setenv("HOME", (g_root + "/home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (g_root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (g_root + "/sys").c_str(), 1);
        ::setenv("QUAYLET_WINDIR", (g_root + "/windows").c_str(), 1);
        ::setenv("QUAYLET_RECORD_DIR", Records().c_str(), 1);
        ::unsetenv("DISPLAY");
        g_wine.emplace(g_root + "/wine");
        const std::string apps = g_root + "/data/applications/";
        // Default application for text and folders. The --opened word in its command line shows in
        // the record that a start went through this entry, and %f passes the one file.
        WriteFile(apps + "quaylet-test-open.desktop",
                  "[Desktop Entry]\nType=Application\nName=Open\nExec=" QUAYLET_RECORDER
                  " --opened %f\nMimeType=text/plain;inode/directory;\n");
        WriteFile(apps + "quaylet-test-entry.desktop",
                  "[Desktop Entry]\nType=Application\nName=Entry\nExec=" QUAYLET_RECORDER
                  " --entry %F\n");
        WriteFile(apps + "quaylet-test-missing.desktop",
                  "[Desktop Entry]\nType=Application\nName=Missing\nExec=/nonexistent/program\n");
        WriteFile(apps + "quaylet-test-broken.desktop", "this is no desktop entry\n");
        // No default is named for images, so picture.png has no application and yields 31 in
        // FailedStartsGiveTheirErrorCodes.
        WriteFile(g_root + "/config/mimeapps.list",
                  "[Default Applications]\ntext/plain=quaylet-test-open.desktop\n"
                  "inode/directory=quaylet-test-open.desktop\n");
    }
    void TearDown() override {
        g_wine.reset();
        g_sandboxDir.reset();
    }
};

// Registered while statics are initialised, since the environment has to be known before the tests
// run; GoogleTest takes over the object and deletes it.
const auto* const g_sandbox = ::testing::AddGlobalTestEnvironment(new Sandbox);

std::set<std::string> RecordFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Records()))
        if (entry.path().extension() == ".rec")
            names.insert(entry.path().string());
    return names;
}

// Children of this process that have not been reaped, zombies included.
int UnreapedChildren() {
    int count = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The program name stands in parentheses and may hold blanks and parentheses itself, so
        // parsing starts after the last one: "12 (a) b) Z 40" leaves state Z and parent 40. A
        // process may also end between the listing and the read; its text is then empty, no
        // parenthesis is found and it is skipped.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(text.substr(close + 1));
        std::string state, parent;
        fields >> state >> parent;
        if (parent == self)
            ++count;
    }
    return count;
}

// Fixture around one LinuxShell per test. The started programs report through files in the records
// folder, so a test that awaits several starts calls SetUp() again before each, to keep
// AwaitRecord from finding an earlier start's file; the shell object stays the same.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& old : RecordFiles())
            fs::remove(old);
    }

    // The record of the one program the last start ran.
    StartRecord AwaitRecord() {
        EXPECT_TRUE(RunMainLoopUntil([] { return !RecordFiles().empty(); }))
            << "the started program left no record";
        const std::set<std::string> files = RecordFiles();
        EXPECT_EQ(files.size(), 1u);
        std::optional<StartRecord> record =
            files.empty() ? std::nullopt : ReadStartRecord(*files.begin());
        // With no readable record the caller gets an empty one, so its comparisons fail as
        // ordinary expectations instead of reading an empty optional.
        return record.value_or(StartRecord{});
    }

    LinuxShell m_shell;
};

// Lets a braced list stand inside EXPECT_EQ: the preprocessor would split a bare {a, b} at its
// comma, while the parentheses of the call hold it together.
std::vector<std::string> Words(std::initializer_list<std::string> words) {
    return words;
}

TEST_F(ShellTest, ParametersReachTheProgramAsTheSplittingRuleSays) {
    struct Case {
        std::string params;
        std::vector<std::string> words;
    };
    // Inside quotes a doubled quote stands for one quote, so "say ""hi""" is the single word say
    // "hi". Outside, "" opens and closes at once: a""b gives ab, and "" by itself an empty word.
    // An unclosed quote runs to the end, double blanks kept. Shell characters come through
    // unchanged, so no shell may expand them on the way.
    const Case cases[] = {
        {"", {}},
        {"  one \t two  ", {"one", "two"}},
        {"\"with blank\" plain", {"with blank", "plain"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"$HOME ;ls *.txt ~ `id` $(id) a|b>c",
         {"$HOME", ";ls", "*.txt", "~", "`id`", "$(id)", "a|b>c"}},
        {"line\none back\\slash", {"line\none", "back\\slash"}},
        {std::string("\xff\xfe bytes\x80 \"\xc3(\""), {"\xff\xfe", "bytes\x80", "\xc3("}},
        {"\"unclosed rest  of it", {"unclosed rest  of it"}},
        {"\"\" a\"\"b", {"", "ab"}},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.params);
        EXPECT_GE(m_shell.ShellExecute(nullptr, QUAYLET_RECORDER, c.params, {}, 1), 32u);
        StartRecord record = AwaitRecord();
        std::vector<std::string> expected{QUAYLET_RECORDER};
        expected.insert(expected.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(record.args, expected);
    }
}

TEST_F(ShellTest, ProgramNamesWithBlanksQuotesNewlinesAndForeignBytesStart) {
    const std::string dir = g_root + "/work/odd $dir; *";
    fs::create_directories(dir);
    for (const std::string name :
         {"rec with blank", "rec\"quote\"", "rec\nnewline", "rec\xff\xfe", "~rec$x;*"}) {
        SetUp();
        SCOPED_TRACE(name);
        const std::string path = dir + "/" + name;
        fs::copy_file(QUAYLET_RECORDER, path, fs::copy_options::overwrite_existing);
        // As a path, as a bare name in the working directory, and through
        // a quoted Run command line.
        EXPECT_GE(m_shell.ShellExecute(nullptr, path, "x", {}, 1), 32u);
        EXPECT_EQ(AwaitRecord().args, Words({path, "x"}));
        SetUp();
        EXPECT_GE(m_shell.ShellExecute(nullptr, name, "y", dir, 1), 32u);
        StartRecord inDir = AwaitRecord();
        // The bare name was found in dir, and the program gets the full path as its first
        // argument, not the name that was asked for.
        EXPECT_EQ(inDir.args, Words({path, "y"}));
        EXPECT_EQ(inDir.cwd, dir);
        SetUp();
        EXPECT_GE(m_shell.WinExec(platform::QuoteCommandLineWord(path) + " \"z z\"", 2), 32u);
        EXPECT_EQ(AwaitRecord().args, Words({path, "z z"}));
    }
}

TEST_F(ShellTest, ProgramRunsInItsOwnSessionWithNothingOfTheDock) {
    // A descriptor without close-on-exec, an ignored and a blocked signal:
    // none of them may reach the program.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are expected in the program anyway, so a leaked one can be told apart
    // only from 3 up.
    ASSERT_GE(leaked, 3);
    struct sigaction ignore {
    }, old{};
    // Ignored and blocked signals both survive exec, unlike handlers, which exec resets; the start
    // therefore has to clear them explicitly.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGUSR1, &ignore, &old);
    sigset_t blocked, oldMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

    // The start falls between setting up the descriptor and the two signals and undoing them, so
    // all three are in force at that moment and later tests get the old state back.
    EXPECT_GE(m_shell.ShellExecute(nullptr, QUAYLET_RECORDER, "", g_root + "/work", 1), 32u);

    ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    ::sigaction(SIGUSR1, &old, nullptr);
    ::close(leaked);
    StartRecord record = AwaitRecord();
    EXPECT_EQ(record.sid, record.pid);
    EXPECT_EQ(record.fds, "0 1 2 ");
    EXPECT_EQ(record.sigblk, "0000000000000000");
    // glibc keeps signals 32 and 33 for itself; no program can set them.
    const unsigned long long ignored = std::stoull(record.sigign, nullptr, 16);
    // Signal n is bit n - 1 of the mask: 32 and 33 are 0x80000000 and 0x100000000, together the
    // 0x180000000 masked out here. An inherited SIGUSR1 would still show.
    EXPECT_EQ(ignored & ~0x180000000ULL, 0u) << record.sigign;
    EXPECT_EQ(record.cwd, g_root + "/work");
}

// The path is resolved against the directory parameter, not this process's own, and reaches the
// program as an absolute path.
TEST_F(ShellTest, RelativeProgramPathIsTakenFromTheWorkingDirectory) {
    fs::create_directories(g_root + "/work/bin");
    fs::copy_file(QUAYLET_RECORDER, g_root + "/work/bin/rec", fs::copy_options::overwrite_existing);
    EXPECT_GE(m_shell.ShellExecute(nullptr, "bin/rec", "", g_root + "/work", 1), 32u);
    StartRecord record = AwaitRecord();
    EXPECT_EQ(record.args, Words({g_root + "/work/bin/rec"}));
    EXPECT_EQ(record.cwd, g_root + "/work");
}

// An item written on Windows: its program, its working directory and Run's
// command line name files of the Wine prefix in any case, and what does not
// map there fails as a missing file or folder does.
TEST_F(ShellTest, DosPathsStartTheProgramTheyNameInTheFolderTheyName) {
    g_wine->Write("Tools/Rec", test_support::ReadBytes(QUAYLET_RECORDER).value(), true);
    fs::create_directories(g_wine->DriveC("Work Dir"));
    const std::string rec = g_wine->Path() + "/dosdevices/c:/Tools/Rec";
    EXPECT_GE(m_shell.ShellExecute(nullptr, "C:\\TOOLS\\REC", "x", "c:\\work dir", 1), 32u);
    StartRecord record = AwaitRecord();
    EXPECT_EQ(record.args, Words({rec, "x"}));
    EXPECT_EQ(record.cwd, g_wine->DriveC("Work Dir"));
    SetUp();
    EXPECT_GE(m_shell.ShellExecute(nullptr, "rec", "", "C:\\tools", 1), 32u);
    EXPECT_EQ(AwaitRecord().args, Words({rec}));
    SetUp();
    // The program word is mapped, the parameter is not: "C:\A B" loses its quotes but stays a DOS
    // path.
    EXPECT_GE(m_shell.WinExec("c:\\tools\\rec \"C:\\A B\"", 1), 32u);
    EXPECT_EQ(AwaitRecord().args, Words({rec, "C:\\A B"}));
    // A bare name that nothing else has is a program of Wine's Windows folder.
    SetUp();
    g_wine->Write("windows/Quaylet-Wine-Rec.exe", test_support::ReadBytes(QUAYLET_RECORDER).value(),
                  true);
    // The name is asked for without .exe and in lower case. The file holds the recorder itself, so
    // it is started directly, with its own path as first argument.
    EXPECT_GE(m_shell.WinExec("quaylet-wine-rec y", 1), 32u);
    EXPECT_EQ(AwaitRecord().args,
              Words({g_wine->Path() + "/dosdevices/c:/windows/Quaylet-Wine-Rec.exe", "y"}));

    SetUp();
    // A missing file in a folder that exists gives 2. A missing folder, an unmapped drive such as
    // Q: and a missing working directory give 3, the last although the program is there.
    EXPECT_EQ(m_shell.ShellExecute(nullptr, "C:\\TOOLS\\NOSUCH.EXE", "", "", 1), 2u);
    EXPECT_EQ(m_shell.ShellExecute(nullptr, "C:\\NOFOLDER\\REC", "", "", 1), 3u);
    EXPECT_EQ(m_shell.ShellExecute(nullptr, "Q:\\REC", "", "", 1), 3u);
    EXPECT_EQ(m_shell.ShellExecute(nullptr, "C:\\TOOLS\\REC", "", "C:\\NOFOLDER", 1), 3u);
    EXPECT_EQ(m_shell.WinExec("C:\\TOOLS\\NOSUCH.EXE", 1), 2u);
    EXPECT_TRUE(RecordFiles().empty());
}

TEST_F(ShellTest, FailedStartsGiveTheirErrorCodes) {
    const std::string w = g_root + "/work/";
    WriteFile(w + "plain-file", "text\n");
    // copy_file carries the permissions over, so the execute bits have to be taken off again
    // below.
    fs::copy_file(QUAYLET_RECORDER, w + "not-executable", fs::copy_options::overwrite_existing);
    ::chmod((w + "not-executable").c_str(), 0644);
    WriteFile(w + "script-without-x", "#!/bin/sh\nexit 0\n", 0644);
    // It starts like an ELF file and is executable, so the failure comes from the system's loader,
    // as ENOEXEC, and becomes 11. The length 14 is 1 + 3 + 3 + 7 bytes; \x7f is a literal of its
    // own because the E after it would be read as a hex digit.
    WriteFile(w + "truncated-elf",
              std::string("\x7f"
                          "ELF\x02\x01\x01garbage",
                          14),
              0755);
    // exec reports ENOENT when the interpreter is missing although the script exists, hence 2 for
    // this file.
    WriteFile(w + "missing-interpreter", "#!/nonexistent/interpreter\n", 0755);
    WriteFile(w + "picture.png", "\x89PNG\r\n\x1a\n", 0644);
    struct Case {
        const char* what;
        std::string file;
        std::string params;
        std::string dir;
        unsigned code;
    };
    // In the last row the 200000 letters exceed the 131072 bytes Linux takes for one argument with
    // 4 KiB pages; that error has no code of its own and gives 1.
    const Case cases[] = {
        {"empty name", "", "", "", 2},
        {"missing bare name", "quaylet-no-such-program", "", "", 2},
        {"missing file in an existing folder", w + "missing", "", "", 2},
        {"missing folder on the path", w + "no-folder/program", "", "", 3},
        {"a file on the path used as a folder", w + "plain-file/program", "", "", 3},
        {"missing working directory", QUAYLET_RECORDER, "", w + "no-folder", 3},
        {"working directory that is a file", QUAYLET_RECORDER, "", w + "plain-file", 3},
        {"program without execute permission", w + "not-executable", "", "", 5},
        {"script without execute permission", w + "script-without-x", "", "", 5},
        {"corrupt executable", w + "truncated-elf", "", "", 11},
        {"script naming a missing interpreter", w + "missing-interpreter", "", "", 2},
        {"document without an application", w + "picture.png", "", "", 31},
        {"desktop entry whose program is missing", "quaylet-test-missing.desktop", "", "", 2},
        {"file that is no desktop entry", "quaylet-test-broken.desktop", "", "", 11},
        {"argument longer than the system takes", QUAYLET_RECORDER, std::string(200000, 'a'), "",
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_shell.ShellExecute(nullptr, c.file, c.params, c.dir, 1), c.code) << c.what;
    EXPECT_EQ(m_shell.WinExec("", 1), 2u);
    EXPECT_EQ(m_shell.WinExec("  \t ", 1), 2u);
    EXPECT_TRUE(RecordFiles().empty());
}

TEST_F(ShellTest, SpawnErrnoValuesMapToErrorCodes) {
    const std::pair<int, unsigned> cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3},  {EACCES, 5}, {EPERM, 5}, {ENOMEM, 8},
        {EAGAIN, 8}, {ENOEXEC, 11}, {EIO, 1},    {ELOOP, 1},
    };
    for (const auto& [error, code] : cases) {
        g_injectedSpawnError = error;
        EXPECT_EQ(m_shell.ShellExecute(nullptr, QUAYLET_RECORDER, "", {}, 1), code)
            << strerror(error);
    }
    // The variable outlives this test and would make later starts fail. The loop uses EXPECT, not
    // ASSERT, so a mismatch cannot leave before this line.
    g_injectedSpawnError = 0;
}

TEST_F(ShellTest, DocumentsAndFoldersOpenWithTheirDefaultApplication) {
    // The names hold characters special to a shell or a URI, and bytes that are not UTF-8; the
    // application must still get the path byte for byte.
    for (const std::string name : {"a note; $x.txt", "\xff\xfe~*\nnote.txt"}) {
        SetUp();
        const std::string doc = g_root + "/work/" + name;
        WriteFile(doc, "plain text\n");
        // Parameters are not given to a document's application.
        EXPECT_GE(m_shell.ShellExecute(nullptr, doc, "ignored words", {}, 1), 32u);
        EXPECT_EQ(AwaitRecord().args, Words({QUAYLET_RECORDER, "--opened", doc}));
    }
    SetUp();
    const std::string folder = g_root + "/work/a folder";
    fs::create_directories(folder);
    EXPECT_GE(m_shell.ShellExecute(nullptr, folder, "", {}, 1), 32u);
    EXPECT_EQ(AwaitRecord().args, Words({QUAYLET_RECORDER, "--opened", folder}));
}

TEST_F(ShellTest, DesktopEntryGetsTheParametersAsFiles) {
    const std::string dir = g_root + "/work";
    // The entry is named without its .desktop ending. The parameters are split as for a program,
    // and each relative word is joined to the working directory: one becomes dir/one, while /abs
    // stays. The test creates none of these files.
    EXPECT_GE(m_shell.ShellExecute(nullptr, "quaylet-test-entry", "one \"two words\" /abs \xff$x",
                                   dir, 1),
              32u);
    StartRecord record = AwaitRecord();
    EXPECT_EQ(record.args, Words({QUAYLET_RECORDER, "--entry", dir + "/one", dir + "/two words",
                                  "/abs", dir + "/\xff$x"}));
    EXPECT_EQ(record.cwd, dir);
    EXPECT_EQ(record.sid, record.pid);
}

TEST_F(ShellTest, ProgramsGetTheDockEnvironmentLessWhatWasTheDocksAlone) {
    // The desktop's one-shot start-up tokens, meant for the dock, and the
    // X11 platform the dock picks for itself in a Wayland session.
    ::setenv("XDG_ACTIVATION_TOKEN", "token-for-the-dock", 1);
    ::setenv("DESKTOP_STARTUP_ID", "id-for-the-dock", 1);
    ::setenv("QUAYLET_PASSED", "a b=c\nd", 1);
    ::setenv("XDG_SESSION_TYPE", "wayland", 1);
    ::unsetenv("QT_QPA_PLATFORM");
    // Taken before PreferX11Platform sets QT_QPA_PLATFORM, so that variable is not among the
    // expected ones and turns up under extra if a program inherits it.
    std::set<std::string> expected;
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("XDG_ACTIVATION_TOKEN=") &&
            !std::string_view(*entry).starts_with("DESKTOP_STARTUP_ID="))
            expected.insert(*entry);
    platform::PreferX11Platform();
    ASSERT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");

    const std::string doc = g_root + "/work/environment.txt";
    WriteFile(doc, "plain text\n");
    for (const std::string& target :
         {std::string(QUAYLET_RECORDER), std::string("quaylet-test-entry"), doc}) {
        SetUp();
        SCOPED_TRACE(target);
        EXPECT_GE(m_shell.ShellExecute(nullptr, target, "", g_root + "/work", 1), 32u);
        std::set<std::string> got;
        for (const std::string& entry : AwaitRecord().env)
            // GIO names the entry it launched; that is its own addition.
            if (!entry.starts_with("GIO_LAUNCHED_DESKTOP_FILE"))
                got.insert(entry);
        // The differences alone: whole environments are too long to read.
        std::vector<std::string> extra, missing;
        std::ranges::set_difference(got, expected, std::back_inserter(extra));
        std::ranges::set_difference(expected, got, std::back_inserter(missing));
        EXPECT_TRUE(extra.empty()) << "the program also got: " << ::testing::PrintToString(extra);
        EXPECT_TRUE(missing.empty()) << "the program lacks: " << ::testing::PrintToString(missing);
    }
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID", "QUAYLET_PASSED",
                             "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        ::unsetenv(name);
}

TEST_F(ShellTest, NoZombieAfterManyStarts) {
    constexpr int kStarts = 200;
    for (int i = 0; i < kStarts; ++i)
        ASSERT_GE(m_shell.ShellExecute(nullptr, QUAYLET_RECORDER, std::to_string(i), {}, 1), 32u);
    EXPECT_TRUE(RunMainLoopUntil([] { return UnreapedChildren() == 0; }, 60))
        << UnreapedChildren() << " children left unreaped";
    // Each program leaves a file of its own, so 200 names mean that no start was lost or doubled.
    EXPECT_EQ(RecordFiles().size(), std::size_t(kStarts));
}

TEST_F(ShellTest, StartedProgramOutlivesTheProcessThatStartedIt) {
    // The recorder holds its record back until this file exists, so a leftover from before would
    // let it write too early.
    const std::string go = g_root + "/work/go";
    fs::remove(go);
    ::setenv("QUAYLET_RECORD_WAIT", go.c_str(), 1);
    char* argv[] = {const_cast<char*>(QUAYLET_START_AND_EXIT), const_cast<char*>(QUAYLET_RECORDER),
                    const_cast<char*>("survivor"), nullptr};
    pid_t starter = -1;
    // The starter is given the recorder and the word survivor to start, and exits. It inherits
    // QUAYLET_RECORD_WAIT through environ, which is why the variable is unset only after this
    // call.
    ASSERT_EQ(::posix_spawn(&starter, argv[0], nullptr, nullptr, argv, environ), 0);
    ::unsetenv("QUAYLET_RECORD_WAIT");
    int status = 0;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The starter is gone; only now may the program write its record.
    WriteFile(go, "");
    StartRecord record = AwaitRecord();
    EXPECT_EQ(record.args, Words({QUAYLET_RECORDER, "survivor"}));
    // A process whose parent has ended is given a new one, so at the time of the record the
    // starter must no longer be the parent.
    EXPECT_NE(record.ppid, starter);
    EXPECT_EQ(record.sid, record.pid);
}

} // namespace
