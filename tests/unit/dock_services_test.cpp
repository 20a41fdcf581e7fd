// The dock window's Qt-free services: the names of dropped files as a
// uri-list carries them, and the single-instance lock.

#include "platform/bus/dock_bus.h"
#include "platform/drop/drop.h"
#include "platform/single_instance/single_instance.h"
#include "temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct UriListCase {
    const char* name;
    std::string list;
    std::vector<std::string> files;
};

class LocalFilesOfUriList : public ::testing::TestWithParam<UriListCase> {};

TEST_P(LocalFilesOfUriList, KeepsLocalFilesByteForByte) {
    EXPECT_EQ(platform::LocalFilesOfUriList(GetParam().list), GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalFilesOfUriList,
    ::testing::Values(
        UriListCase{
            "CrLfLines", "file:///tmp/a.txt\r\nfile:///tmp/b\r\n", {"/tmp/a.txt", "/tmp/b"}},
        UriListCase{"LastLineWithoutEnd", "file:///tmp/a\nfile:///tmp/b", {"/tmp/a", "/tmp/b"}},
        UriListCase{"BlankAndComma", "file:///tmp/my%20file,v2.txt\n", {"/tmp/my file,v2.txt"}},
        // Latin-1 bytes stay bytes: the name need not be UTF-8.
        UriListCase{"NotUtf8", "file:///tmp/caf%E9\n", {"/tmp/caf\xE9"}},
        UriListCase{"Utf8", "file:///tmp/caf%C3%A9\n", {"/tmp/caf\xC3\xA9"}},
        UriListCase{"Localhost", "file://localhost/etc/hosts\n", {"/etc/hosts"}},
        UriListCase{"SchemeCase", "FILE:///x\n", {"/x"}},
        UriListCase{"CommentsAndBlankLines", "# from a file manager\n\nfile:///x\n", {"/x"}},
        UriListCase{"OtherSchemesAndHosts",
                    "http://example.invalid/a\nfile://otherhost/b\nsmb://s/c\nfile:///d\n",
                    {"/d"}},
        UriListCase{
            "BrokenEscapesAreLeftOut", "file:///a%2\nfile:///b%zz\nfile:///c%41\n", {"/cA"}},
        UriListCase{"NulIsLeftOut", "file:///a%00b\n", {}},
        UriListCase{"QueryAndFragmentCut", "file:///a.txt?x=1\nfile:///b#part\n", {"/a.txt", "/b"}},
        UriListCase{"NoPath", "file://\nfile:\n", {}}, UriListCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DropHandle, GivesPointCountAndNames) {
    platform::HDROP drop = platform::MakeDrop({"/tmp/a", "/tmp/b c"}, {7, 93}, true);
    platform::DropPoint point;
    EXPECT_TRUE(platform::DragQueryPoint(drop, point));
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 93);
    EXPECT_EQ(platform::DragQueryFile(drop, platform::kDragQueryCount, nullptr), 2u);
    std::string name;
    EXPECT_EQ(platform::DragQueryFile(drop, 1, &name), 8u);
    EXPECT_EQ(name, "/tmp/b c");
    EXPECT_EQ(platform::DragQueryFile(drop, 2, &name), 0u);
    EXPECT_EQ(name, "/tmp/b c");
    platform::DragFinish(drop);
}

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* old = std::getenv(name))
                saved.emplace_back(name, old);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables)
            ::unsetenv(name);
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }

    // The environment of a start: XDG_RUNTIME_DIR and TMPDIR as given, an
    // empty one unset.
    void Environment(const std::string& runtime, const std::string& temporary) {
        for (const auto& [name, value] :
             {std::pair{"XDG_RUNTIME_DIR", runtime}, std::pair{"TMPDIR", temporary}}) {
            if (value.empty()) {
                ::unsetenv(name);
            } else {
                std::filesystem::create_directories(value);
                ::setenv(name, value.c_str(), 1);
            }
        }
    }

    static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "TMPDIR"};
    test_support::TempDir m_tmp;
    const std::filesystem::path root = m_tmp.Path();
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(SingleInstance, OneHolderPerRealDirectoryWhateverTheEnvironment) {
    const std::string dir = (root / "windir").string();
    const std::string runtime = (root / "runtime").string();
    Environment(runtime, "");
    auto first = std::make_unique<platform::SingleInstance>(dir);
    EXPECT_FALSE(first->PreviousInstanceRuns());
    ASSERT_FALSE(first->LockPaths().empty());
    // The Windows directory is made at the first write, not by the lock.
    EXPECT_FALSE(std::filesystem::exists(dir));
    struct Start {
        const char* what;
        std::string runtime, temporary;
    };
    const Start starts[] = {
        {"the same runtime directory", runtime, ""},
        {"another runtime directory", (root / "runtime2").string(), (root / "tmp2").string()},
        {"no runtime directory", "", (root / "tmp3").string()},
        {"no runtime or temporary directory", "", ""},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        Environment(start.runtime, start.temporary);
        EXPECT_TRUE(platform::SingleInstance(dir).PreviousInstanceRuns());
    }
    // Made meanwhile, the directory still names the same lock, and so does
    // another spelling of it.
    std::filesystem::create_directory(dir);
    EXPECT_TRUE(platform::SingleInstance(dir).PreviousInstanceRuns());
    std::filesystem::create_directory_symlink(dir, root / "link");
    EXPECT_TRUE(platform::SingleInstance((root / "link").string() + "/").PreviousInstanceRuns());
    // Another directory has a lock of its own.
    EXPECT_FALSE(platform::SingleInstance((root / "other").string()).PreviousInstanceRuns());
    // The holder takes its lock files with it.
    const std::vector<std::string> files = first->LockPaths();
    first.reset();
    for (const std::string& file : files)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_FALSE(platform::SingleInstance(dir).PreviousInstanceRuns());
}

// True when PATHS is one file, in FOLDER.
bool OnlyIn(const std::vector<std::string>& paths, const std::string& folder) {
    return paths.size() == 1 && paths[0].rfind(folder + "/", 0) == 0;
}

// The checks of the lock's folders, in a child with a /tmp and /run/user of
// its own: 0 when every check holds, 77 when no mount namespace can be made.
int CheckLockFoldersInPrivateMounts(const std::string& dir) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0 ||
        ::mount("tmpfs", "/run/user", "tmpfs", 0, "mode=755") != 0)
        return 77;
    namespace fs = std::filesystem;
    const std::string uid = std::to_string(::getuid());
    const std::string login = "/run/user/" + uid;
    const std::string own = "/tmp/quaylet-" + uid;
    int failures = 0;
    const auto check = [&](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    const auto runs = [&] { return platform::SingleInstance(dir).PreviousInstanceRuns(); };

    {
        platform::SingleInstance first(dir);
        check(OnlyIn(first.LockPaths(), own),
              "without a login folder the lock lies in /tmp/quaylet-UID");
        check(fs::status(own).permissions() == fs::perms::owner_all, "made with mode 0700");
        check(runs(), "a second start finds the lock in /tmp");
        // The login folder appears while the dock runs (a login).
        fs::create_directory(login);
        fs::permissions(login, fs::perms::owner_all);
        check(runs(), "a start after the login finds the lock");
    }
    {
        platform::SingleInstance first(dir);
        check(first.LockPaths().size() == 2, "with a login folder the lock lies in both");
        // The login folder goes while the dock runs (the last logout).
        fs::remove_all(login);
        check(runs(), "a start after the logout finds the lock");
    }
    // Another user makes /tmp/quaylet-UID first, or a link there, or opens
    // it to others: the dock still starts, and where the login folder
    // exists one dock still runs.
    fs::remove_all(own);
    struct Squat {
        const char* what;
        std::function<void()> make;
    };
    const Squat squats[] = {
        {"owned by another user",
         [&] {
             fs::create_directory(own);
             fs::permissions(own, fs::perms::owner_all);
             check(::chown(own.c_str(), 65534, 65534) == 0, "chown");
         }},
        {"a link to a folder of the user's",
         [&] { fs::create_directory_symlink("/run/user", own); }},
        {"open to others",
         [&] {
             fs::create_directory(own);
             fs::permissions(own, fs::perms::all);
         }},
    };
    for (const Squat& squat : squats) {
        std::fprintf(stderr, "squatted: %s\n", squat.what);
        squat.make();
        {
            platform::SingleInstance first(dir);
            check(!first.PreviousInstanceRuns() && first.LockPaths().empty(),
                  "no usable folder: the dock runs without a lock");
            check(!runs(), "and so does the next");
        }
        fs::create_directory(login);
        fs::permissions(login, fs::perms::owner_all);
        {
            platform::SingleInstance first(dir);
            check(OnlyIn(first.LockPaths(), login), "the lock lies in the login folder alone");
            check(runs(), "a second start finds it");
        }
        fs::remove_all(login);
        fs::remove(own);
    }
    return failures == 0 ? 0 : 1;
}

TEST_F(SingleInstance, LockFoldersCannotBeTakenFromTheUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a private /tmp and /run/user need root";
    const std::string dir = (root / "windir").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(CheckLockFoldersInPrivateMounts(dir));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failed checks above";
}

// A process of its own that runs HOLD and then stays until End: a lock held
// by the test's own process is invisible to the test's queries.
class HoldingChild {
public:
    explicit HoldingChild(const std::function<void()>& hold) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        char c = 0;
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            hold();
            if (::write(ready[1], &c, 1) == 1)
                while (::read(release[0], &c, 1) > 0) {
                }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        if (::read(ready[0], &c, 1) != 1)
            End();
        ::close(ready[0]);
    }
    ~HoldingChild() { End(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    pid_t Pid() const { return m_pid; }
    void End() {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
};

// A start kept out is told the process that holds the lock, as it stands
// when asked: a running dock, or any program holding a record lock on the
// lock file, which keeps a dock out as a dock does; nobody once it ended.
TEST_F(SingleInstance, NamesTheProcessThatHoldsIt) {
    const std::string dir = (root / "windir").string();
    std::string path;
    {
        const platform::SingleInstance probe(dir);
        ASSERT_FALSE(probe.LockPaths().empty());
        path = probe.LockPaths()[0];
    }
    struct Holder {
        const char* what;
        std::function<void()> hold;
    };
    const Holder holders[] = {
        // Left to the end of the process, as a crashed dock leaves it.
        {"a dock", [&] { new platform::SingleInstance(dir); }},
        {"a record lock alone",
         [&] {
             struct flock record {};
             record.l_type = F_WRLCK;
             record.l_whence = SEEK_SET;
             ::fcntl(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), F_SETLK, &record);
         }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.what);
        HoldingChild child(holder.hold);
        ASSERT_GT(child.Pid(), 0);
        const platform::SingleInstance start(dir);
        ASSERT_TRUE(start.PreviousInstanceRuns());
        EXPECT_EQ(start.Holder().path, path);
        EXPECT_EQ(start.Holder().pid, child.Pid());
        child.End();
        EXPECT_EQ(start.Holder().pid, std::nullopt);
        EXPECT_FALSE(platform::SingleInstance(dir).PreviousInstanceRuns());
    }
}

// The dock's name on the session bus follows the lock: one per real
// Windows directory, however it is spelt, and a valid bus name.
TEST_F(SingleInstance, BusNameNamesTheRealWindowsDirectory) {
    const std::string dir = (root / "windir").string();
    const std::string name = platform::DockBusName(dir);
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(org\.quaylet\.Quaylet\.D[0-9a-f]{16})")))
        << name;
    Environment((root / "runtime").string(), "");
    const platform::SingleInstance lock(dir);
    ASSERT_FALSE(lock.LockPaths().empty());
    EXPECT_NE(lock.LockPaths()[0].find(name.substr(name.size() - 16)), std::string::npos);
    // Made meanwhile, linked to, or written with a slash: the same dock.
    std::filesystem::create_directory(dir);
    EXPECT_EQ(platform::DockBusName(dir), name);
    std::filesystem::create_directory_symlink(dir, root / "link");
    EXPECT_EQ(platform::DockBusName((root / "link").string() + "/"), name);
    EXPECT_NE(platform::DockBusName((root / "other").string()), name);
}

} // namespace
