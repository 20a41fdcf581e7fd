// A write that fails on its way (the disk full while writing or flushing the
// new bytes, the swap refused) leaves the old file exactly as it was and no
// temporary file behind; a save by another program in the moment before the
// swap is never undone. The faults are injected by link-time wrappers of the
// system calls (see this folder's CMakeLists.txt).

#include "file_bytes.h"
#include "platform/profile/ini_profile.h"
#include "platform/windows_dir/windows_dir.h"
#include "temp_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

enum class Call { kNone, kWrite, kFsync, kRename };

// The call to fail, and how many calls of it succeed before it does.
Call g_failingCall = Call::kNone;
int g_callsBeforeFailure = 0;
int g_failureErrno = 0;

// Run just before each swap of a new file into place: another program saving
// in that moment.
std::function<void()> g_beforeSwap;
// Set: every read of a file is counted.
bool g_countReads = false;
int g_reads = 0;
// Set: the writer ends the moment its new file is swapped in, as a writer
// killed then would.
bool g_killedAfterSwap = false;
// The paths of directories flushed.
std::vector<std::string> g_flushedDirectories;
// Set: creating a lock file is refused as in a directory one may not write.
bool g_lockDirectoryReadOnly = false;
// How many times a lock file was opened: once for each wait for the lock.
int g_lockOpens = 0;

bool ShouldFail(Call call) {
    if (g_failingCall != call)
        return false;
    if (g_callsBeforeFailure-- > 0)
        return false;
    g_failingCall = Call::kNone;
    errno = g_failureErrno;
    return true;
}

} // namespace

extern "C" {
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int fd, void* data, size_t size);
ssize_t __real_pread(int fd, void* data, size_t size, off_t offset);

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    if (ShouldFail(Call::kWrite))
        return -1;
    // A full disk often takes part of a write before it refuses the rest.
    if (g_failingCall == Call::kWrite && size > 1)
        size /= 2;
    return __real_write(fd, data, size);
}

int __wrap_fsync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        char path[4096];
        const ssize_t length =
            ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
        g_flushedDirectories.emplace_back(path,
                                          static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    }
    return ShouldFail(Call::kFsync) ? -1 : __real_fsync(fd);
}

int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (g_beforeSwap)
        g_beforeSwap();
    if (ShouldFail(Call::kRename))
        return -1;
    const int result = __real_renameat2(fromDir, from, toDir, to, flags);
    if (g_killedAfterSwap && result == 0)
        ::_exit(0);
    return result;
}

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    g_lockOpens += std::string_view(path).ends_with(".lock");
    if (g_lockDirectoryReadOnly && (flags & O_CREAT) && std::string_view(path).ends_with(".lock")) {
        errno = EACCES;
        return -1;
    }
    return __real_open(path, flags, mode);
}

ssize_t __wrap_read(int fd, void* data, size_t size) {
    g_reads += g_countReads;
    return __real_read(fd, data, size);
}

ssize_t __wrap_pread(int fd, void* data, size_t size, off_t offset) {
    g_reads += g_countReads;
    return __real_pread(fd, data, size, offset);
}
}

namespace {

struct FaultCase {
    const char* name;
    Call call;
    int callsBefore;
    int error;
};

const FaultCase kFaults[] = {
    {"disk_full_on_first_write", Call::kWrite, 0, ENOSPC},
    {"disk_full_part_way", Call::kWrite, 2, ENOSPC},
    {"disk_full_on_flush", Call::kFsync, 0, ENOSPC},
    {"io_error_on_flush", Call::kFsync, 0, EIO},
    {"swap_refused", Call::kRename, 0, EACCES},
};

class ProfileFaults : public testing::TestWithParam<FaultCase> {
protected:
    void Arm() {
        g_failingCall = GetParam().call;
        g_callsBeforeFailure = GetParam().callsBefore;
        g_failureErrno = GetParam().error;
    }
    void TearDown() override { g_failingCall = Call::kNone; }
};

// Clears every injected fault after each test.
class ProfileOutsideSaves : public testing::Test {
protected:
    void TearDown() override {
        g_beforeSwap = nullptr;
        g_failingCall = Call::kNone;
        g_countReads = false;
        g_lockDirectoryReadOnly = false;
    }
};

TEST_P(ProfileFaults, OldFileSurvives) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    const std::string old = "[Preferences]\r\nDock Offset=10\r\n" + std::string(3000, ';') + "\r\n";
    test_support::WriteBytes(path, old);
    struct stat before {};
    ::stat(path.c_str(), &before);
    platform::IniProfile profile(dir.Path());

    Arm();
    EXPECT_FALSE(
        profile.WritePrivateProfileString("Preferences", "Dock Offset", "20", "quaylet.ini"));
    EXPECT_FALSE(profile.LastError().empty());
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(test_support::ReadBytes(path), old);
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
    EXPECT_EQ(profile.GetPrivateProfileInt("Preferences", "Dock Offset", 0, "quaylet.ini"), 10);

    // The next write, with the fault gone, goes through.
    EXPECT_TRUE(
        profile.WritePrivateProfileString("Preferences", "Dock Offset", "20", "quaylet.ini"));
    EXPECT_EQ(profile.GetPrivateProfileInt("Preferences", "Dock Offset", 0, "quaylet.ini"), 20);
}

TEST_P(ProfileFaults, NoFileIsLeftWhenCreatingFails) {
    test_support::TempDir dir;
    platform::IniProfile profile(dir.Path());
    Arm();
    EXPECT_FALSE(
        profile.WritePrivateProfileString("S", "k", std::string(5000, 'v'), "quaylet.ini"));
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              std::vector<std::string>{".quaylet.ini.lock"});
}

// What another program does to quaylet.ini in the moment before the dock's
// write swaps its new file in, and what the file must hold afterwards: the
// other program's save and the dock's change.
struct OutsideSave {
    const char* name;
    std::optional<std::string> before; // the file the dock reads
    std::function<void(const std::string& path)> save;
    std::string after;
};

// An editor, a process of its own, that rewrites the file in place and is
// part way through its save when the dock swaps: it has opened the file
// (emptying it with TRUNCATE) and writes its bytes a moment later.
pid_t g_editor = -1;

void SlowInPlaceSave(const std::string& path, const std::string& bytes, bool truncate) {
    const int fd = ::open(path.c_str(), O_WRONLY | (truncate ? O_TRUNC : 0));
    ASSERT_GE(fd, 0);
    g_editor = ::fork();
    if (g_editor == 0) {
        ::usleep(150'000);
        const bool saved = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) ==
                                                          static_cast<ssize_t>(bytes.size());
        ::_exit(saved ? 0 : 1);
    }
    ::close(fd);
}

void RenameSave(const std::string& path, const std::string& bytes) {
    test_support::WriteBytes(path + ".editor-tmp", bytes);
    ASSERT_EQ(::rename((path + ".editor-tmp").c_str(), path.c_str()), 0);
}

const OutsideSave kOutsideSaves[] = {
    {"rename_editor", "[S]\nk=1\n",
     [](const std::string& path) { RenameSave(path, "[S]\nk=1\nmine=x\n"); }, "[S]\nk=2\nmine=x\n"},
    {"in_place_editor", "[S]\nk=1\n",
     [](const std::string& path) { test_support::WriteBytes(path, "[S]\nk=1\nmine=x\n"); },
     "[S]\nk=2\nmine=x\n"},
    // Same size, same stamp as far as a coarse clock shows: only the bytes
    // tell.
    {"in_place_same_size", "[S]\nk=1\nz=a\n",
     [](const std::string& path) {
         struct stat st {};
         ::stat(path.c_str(), &st);
         test_support::WriteBytes(path, "[S]\nk=1\nz=b\n");
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ::utimensat(AT_FDCWD, path.c_str(), times, 0);
     },
     "[S]\nk=2\nz=b\n"},
    {"in_place_editor_still_writing", "[S]\nk=1\n",
     [](const std::string& path) { SlowInPlaceSave(path, "[S]\nk=1\nmine=x\n", false); },
     "[S]\nk=2\nmine=x\n"},
    {"in_place_editor_emptied_it_and_still_writing", "[S]\nk=1\n",
     [](const std::string& path) { SlowInPlaceSave(path, "[S]\nk=1\nmine=x\n", true); },
     "[S]\nk=2\nmine=x\n"},
    {"removed", "[S]\nk=1\nold=x\n", [](const std::string& path) { ::unlink(path.c_str()); },
     "[S]\nk=2\n"},
    {"created", std::nullopt,
     [](const std::string& path) { test_support::WriteBytes(path, "[T]\nmine=x\n"); },
     "[T]\nmine=x\n[S]\nk=2\n"},
};

// A writer, a process of its own, that sets k=killed in [S] of quaylet.ini
// in DIR and is killed the moment it swaps its file in; SAVE runs just
// before that swap, another program saving in that moment.
void KillAWriterAtItsSwap(const test_support::TempDir& dir, const std::function<void()>& save) {
    const pid_t writer = ::fork();
    if (writer == 0) {
        g_beforeSwap = save;
        g_killedAfterSwap = true;
        platform::IniProfile killed(dir.Path());
        killed.WritePrivateProfileString("S", "k", "killed", "quaylet.ini");
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
}

class ProfileOutsideSave : public testing::TestWithParam<OutsideSave> {
protected:
    void TearDown() override { g_beforeSwap = nullptr; }
};

TEST_P(ProfileOutsideSave, IsKeptAndTheWriteMadeOnIt) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    if (GetParam().before)
        test_support::WriteBytes(path, *GetParam().before);
    platform::IniProfile profile(dir.Path());
    bool saved = false;
    g_beforeSwap = [&] {
        if (!saved)
            GetParam().save(path);
        saved = true;
    };
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"))
        << profile.LastError();
    if (g_editor > 0) {
        int status = 0;
        EXPECT_GT(::waitpid(std::exchange(g_editor, -1), &status, 0), 0);
        EXPECT_EQ(status, 0) << "the editor failed to save";
    }
    EXPECT_EQ(test_support::ReadBytes(path), GetParam().after);
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Saves, ProfileOutsideSave, testing::ValuesIn(kOutsideSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileOutsideSaves, WriteFailsWhenTheFileNeverStaysStill) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    test_support::WriteBytes(path, "[S]\nk=1\n");
    platform::IniProfile profile(dir.Path());
    int saves = 0;
    // A save before every swap of the dock's new file (not before the swaps
    // that put a save back).
    g_beforeSwap = [&] {
        if (test_support::ReadBytes(dir / ".quaylet.ini.quaylet-new").value_or("").find("k=2\n") !=
            std::string::npos)
            RenameSave(path, "[S]\nk=1\nsave=" + std::to_string(++saves) + "\n");
    };
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    EXPECT_NE(profile.LastError().find("kept changing"), std::string::npos) << profile.LastError();
    EXPECT_EQ(test_support::ReadBytes(path), "[S]\nk=1\nsave=" + std::to_string(saves) + "\n");
}

// A writer killed right after its swap, before it could see that another
// program saved just before: the next writer puts that save back before it
// writes. The killed write itself may be lost; it never said it was done.
TEST_P(ProfileOutsideSave, SurvivesAWriterKilledAtTheSwap) {
    if (!GetParam().before)
        GTEST_SKIP() << "creating a file swaps nothing";
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    test_support::WriteBytes(path, *GetParam().before);
    KillAWriterAtItsSwap(dir, [&] { GetParam().save(path); });
    platform::IniProfile profile(dir.Path());
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"))
        << profile.LastError();
    EXPECT_EQ(test_support::ReadBytes(path), GetParam().after);
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

// A save in place over what a writer killed at its swap left is newer than
// the save that swap took out of place: the next writer keeps it. Killed and
// edited file have the same size; only their bytes differ.
TEST_F(ProfileOutsideSaves, RecoveryKeepsAnEditInPlaceMadeAfterAKilledSwap) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    test_support::WriteBytes(path, "[S]\nk=1\n");
    KillAWriterAtItsSwap(dir, [&] { RenameSave(path, "[S]\nk=1\nmine=x\n"); });
    ASSERT_EQ(test_support::ReadBytes(path), "[S]\nk=killed\n");
    test_support::WriteBytes(path, "[S]\nk=edited\n");
    platform::IniProfile profile(dir.Path());
    EXPECT_TRUE(profile.WritePrivateProfileString("T", "x", "1", "quaylet.ini"))
        << profile.LastError();
    EXPECT_EQ(test_support::ReadBytes(path), "[S]\nk=edited\n[T]\nx=1\n");
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

// Another program holds the lock: the writes of one command wait for it
// once, then fail at once with the same reason, and a write that would
// change nothing takes no lock at all.
TEST_F(ProfileOutsideSaves, ACommandWaitsOnceForALockHeldElsewhere) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    test_support::WriteBytes(path, "[S]\nk=1\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open((dir / ".quaylet.ini.lock").c_str(), O_RDWR | O_CREAT, 0600);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        ASSERT_EQ(::write(ready[1], locked ? "1" : "0", 1), 1);
        ::pause();
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, '1');
    platform::IniProfile profile(dir.Path());
    g_lockOpens = 0;
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "1", "quaylet.ini"))
        << "a write that changes nothing";
    {
        const platform::ProfileCommand command(profile);
        for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) {
            EXPECT_FALSE(profile.WritePrivateProfileString("S", key, "2", "quaylet.ini")) << key;
            EXPECT_NE(profile.LastError().find("locked for over 2 seconds"), std::string::npos)
                << key << ": " << profile.LastError();
        }
    }
    EXPECT_EQ(g_lockOpens, 1) << "the command waited for the lock more than once";
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(test_support::ReadBytes(path), "[S]\nk=1\n");
    // The next command has the lock again.
    const platform::ProfileCommand command(profile);
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "a", "2", "quaylet.ini"))
        << profile.LastError();
}

// A program that keeps the file open for writing may write at any moment: no
// write of ours goes in meanwhile, and the user is told.
TEST_F(ProfileOutsideSaves, FileKeptOpenForWritingFailsTheWrite) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    test_support::WriteBytes(path, "[S]\nk=1\n");
    const int held = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(held, 0);
    platform::IniProfile profile(dir.Path());
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    EXPECT_NE(profile.LastError().find("open for writing"), std::string::npos)
        << profile.LastError();
    EXPECT_EQ(test_support::ReadBytes(path), "[S]\nk=1\n");
    ::close(held);
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    EXPECT_EQ(test_support::ReadBytes(path), "[S]\nk=2\n");
}

// A file system without the swap (or the no-replace rename) still gets the
// checked rename.
TEST_F(ProfileOutsideSaves, FileSystemWithoutTheSwap) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    platform::IniProfile profile(dir.Path());
    for (const char* value : {"1", "2"}) {
        g_failingCall = Call::kRename;
        g_callsBeforeFailure = 0;
        g_failureErrno = EINVAL;
        EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", value, "quaylet.ini"))
            << profile.LastError();
        EXPECT_EQ(test_support::ReadBytes(path), "[S]\nk=" + std::string(value) + "\n");
    }
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

TEST_F(ProfileOutsideSaves, LockRefusedInAReadOnlyDirectoryNamesThePermission) {
    test_support::TempDir dir;
    platform::IniProfile profile(dir.Path());
    g_lockDirectoryReadOnly = true;
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "v", "quaylet.ini"));
    EXPECT_NE(profile.LastError().find(std::strerror(EACCES)), std::string::npos)
        << profile.LastError();
}

TEST_F(ProfileOutsideSaves, NewWindowsDirectoryIsFlushedIntoItsParent) {
    test_support::TempDir dir;
    g_flushedDirectories.clear();
    ASSERT_TRUE(platform::CreateWindowsDirectory(dir / "config/quaylet"));
    const std::vector<std::string> flushed = g_flushedDirectories;
    for (const std::string& parent : {dir.Path(), dir / "config"})
        EXPECT_NE(std::find(flushed.begin(), flushed.end(), parent), flushed.end()) << parent;
}

// A stamp in the future is read once and then cached like any other.
TEST_F(ProfileOutsideSaves, FutureStampIsParsedOnce) {
    test_support::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    test_support::WriteBytes(path, "[S]\nk=1\n");
    timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += 24 * 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    platform::IniProfile profile(dir.Path());
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "1");
    g_reads = 0;
    g_countReads = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "1");
    g_countReads = false;
    EXPECT_EQ(g_reads, 0);
    // A change made now carries an earlier stamp, and is seen.
    test_support::WriteBytes(path, "[S]\nk=2\n");
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "2");
}

INSTANTIATE_TEST_SUITE_P(Faults, ProfileFaults, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
