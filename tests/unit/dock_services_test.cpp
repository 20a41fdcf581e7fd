// The dock window's Qt-free services: the names of dropped files as a
// uri-list carries them, and the single-instance lock.

#include "platform/drop.h"
#include "platform/single_instance.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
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
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quaylet-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directory(root / "runtime");
        for (const char* name : kVariables) {
            if (const char* old = std::getenv(name))
                saved.emplace_back(name, old);
        }
        ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
        ::setenv("TMPDIR", root.c_str(), 1);
    }
    void TearDown() override {
        for (const char* name : kVariables)
            ::unsetenv(name);
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(root);
    }

    static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "TMPDIR"};
    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(SingleInstance, TheFirstHolderKeepsEveryOtherOutUntilItEnds) {
    const std::string dir = (root / "windir").string();
    auto first = std::make_unique<platform::SingleInstance>(dir);
    EXPECT_FALSE(first->PreviousInstanceRuns());
    // The Windows directory is made at the first write, not by the lock.
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_EQ(first->LockPath().rfind((root / "runtime").string(), 0), 0u);
    EXPECT_TRUE(platform::SingleInstance(dir).PreviousInstanceRuns());
    // Made meanwhile, the directory still names the same lock, and so does
    // another spelling of it.
    std::filesystem::create_directory(dir);
    EXPECT_TRUE(platform::SingleInstance(dir).PreviousInstanceRuns());
    std::filesystem::create_directory_symlink(dir, root / "link");
    EXPECT_TRUE(platform::SingleInstance((root / "link").string() + "/").PreviousInstanceRuns());
    // Another directory has a lock of its own.
    EXPECT_FALSE(platform::SingleInstance((root / "other").string()).PreviousInstanceRuns());
    first.reset();
    EXPECT_FALSE(platform::SingleInstance(dir).PreviousInstanceRuns());
}

TEST_F(SingleInstance, WithoutARuntimeDirectoryLocksInAPrivateTemporaryDirectory) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string dir = (root / "windir").string();
    const std::string locks = (root / ("quaylet-" + std::to_string(::getuid()))).string();
    {
        platform::SingleInstance first(dir);
        EXPECT_EQ(first.LockPath().rfind(locks + "/", 0), 0u) << first.LockPath();
        EXPECT_FALSE(first.PreviousInstanceRuns());
        EXPECT_TRUE(platform::SingleInstance(dir).PreviousInstanceRuns());
        EXPECT_FALSE(std::filesystem::exists(dir));
        EXPECT_EQ(std::filesystem::status(locks).permissions(), std::filesystem::perms::owner_all);
    }
    // A directory that others may write to holds no lock: the dock runs.
    std::filesystem::permissions(locks, std::filesystem::perms::all);
    platform::SingleInstance first(dir);
    EXPECT_EQ(first.LockPath(), "");
    EXPECT_FALSE(platform::SingleInstance(dir).PreviousInstanceRuns());
}

} // namespace
