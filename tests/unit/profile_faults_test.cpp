// A write that fails on its way (the disk full while writing or flushing the
// new bytes, the rename refused) leaves the old file exactly as it was and no
// temporary file behind. The faults are injected by link-time wrappers of the
// system calls (see profile_faults.cmake).

#include "platform/ini_profile.h"
#include "profile_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Call { kNone, kWrite, kFsync, kRename };

// The call to fail, and how many calls of it succeed before it does.
Call g_failingCall = Call::kNone;
int g_callsBeforeFailure = 0;
int g_failureErrno = 0;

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
int __real_rename(const char* from, const char* to);

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    if (ShouldFail(Call::kWrite))
        return -1;
    // A full disk often takes part of a write before it refuses the rest.
    if (g_failingCall == Call::kWrite && size > 1)
        size /= 2;
    return __real_write(fd, data, size);
}

int __wrap_fsync(int fd) {
    return ShouldFail(Call::kFsync) ? -1 : __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    return ShouldFail(Call::kRename) ? -1 : __real_rename(from, to);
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
    {"rename_refused", Call::kRename, 0, EACCES},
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

TEST_P(ProfileFaults, OldFileSurvives) {
    profile_test::TempDir dir;
    const std::string path = dir / "quaylet.ini";
    const std::string old = "[Preferences]\r\nDock Offset=10\r\n" + std::string(3000, ';') + "\r\n";
    profile_test::WriteBytes(path, old);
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
    EXPECT_EQ(profile_test::ReadBytes(path), old);
    EXPECT_EQ(profile_test::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
    EXPECT_EQ(profile.GetPrivateProfileInt("Preferences", "Dock Offset", 0, "quaylet.ini"), 10);

    // The next write, with the fault gone, goes through.
    EXPECT_TRUE(
        profile.WritePrivateProfileString("Preferences", "Dock Offset", "20", "quaylet.ini"));
    EXPECT_EQ(profile.GetPrivateProfileInt("Preferences", "Dock Offset", 0, "quaylet.ini"), 20);
}

TEST_P(ProfileFaults, NoFileIsLeftWhenCreatingFails) {
    profile_test::TempDir dir;
    platform::IniProfile profile(dir.Path());
    Arm();
    EXPECT_FALSE(
        profile.WritePrivateProfileString("S", "k", std::string(5000, 'v'), "quaylet.ini"));
    EXPECT_EQ(profile_test::ListDirectory(dir.Path()),
              std::vector<std::string>{".quaylet.ini.lock"});
}

INSTANTIATE_TEST_SUITE_P(Faults, ProfileFaults, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
