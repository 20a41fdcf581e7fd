// The profile engine's dealings with the file system: where a name lies, what
// is created when, symbolic links, odd files, and edits made from outside.

#include "child_process.h"
#include "file_bytes.h"
#include "platform/profile/ini_profile.h"
#include "temp_dir.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;

// These tests drive platform::IniProfile against real files in temporary directories and check
// both what a call returns and what it leaves on disk: bytes, mode, inode, owner, attributes and
// the names in the directory. A bare name such as quaylet.ini is resolved in the directory given
// to the constructor. Outside edits come from WriteBytes, plain system calls or a second
// IniProfile, and their order relative to the profile's own calls is usually the point of the
// test. StatOf and Exists use lstat, so a symbolic link is seen as a link and not as its target.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Counts a dangling symbolic link as existing, because lstat does not follow it. An lstat that
// fails for another reason also gives false.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(ProfileFiles, ReadsOfMissingFilesCreateNothing) {
    TempDir dir;
    const std::string windir = dir / "config/quaylet";
    // The directory lies two levels below the temporary one and neither level exists, so making
    // the profile object must not create it either.
    platform::IniProfile profile(windir);
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "d");
    EXPECT_EQ(profile.GetPrivateProfileInt("S", "k", 7, "quaylet.ini"), 7);
    EXPECT_EQ(profile.GetProfileString("windows", "load", "none"), "none");
    // A value of nullopt deletes the key, and a key of nullopt deletes the whole section. Deleting
    // what is not there succeeds.
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", std::nullopt, "quaylet.ini"));
    EXPECT_TRUE(profile.WritePrivateProfileString("S", std::nullopt, std::nullopt, "quaylet.ini"));
    // Looking at the parent covers both levels: config/quaylet could not exist without config.
    EXPECT_FALSE(Exists(dir / "config"));
    // Nor in a Windows directory that exists: not even a lock file.
    platform::IniProfile existing(dir.Path());
    EXPECT_TRUE(existing.WritePrivateProfileString("S", "k", std::nullopt, "quaylet.ini"));
    EXPECT_TRUE(existing.WritePrivateProfileString("S", std::nullopt, std::nullopt, "quaylet.ini"));
    EXPECT_EQ(existing.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "d");
    EXPECT_TRUE(test_support::ListDirectory(dir.Path()).empty());
}

TEST(ProfileFiles, FirstWriteCreatesThePrivateWindowsDirectory) {
    TempDir dir;
    const std::string windir = dir / "config/quaylet";
    platform::IniProfile profile(windir);
    ::umask(022);
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "v", "quaylet.ini"));
    // The umask of 022 would let a directory through as 0755, so 0700 shows that the engine asks
    // for the stricter mode itself. The file gets the ordinary 0666 & ~022 = 0644.
    EXPECT_EQ(StatOf(windir).st_mode & 07777, 0700u);
    EXPECT_EQ(StatOf(windir + "/quaylet.ini").st_mode & 07777, 0644u);
    EXPECT_EQ(ReadBytes(windir + "/quaylet.ini"), "[S]\nk=v\n");
    // The lock file stays after the write, named with a leading dot and the suffix .lock. The
    // exact list also shows that no temporary file is left.
    EXPECT_EQ(test_support::ListDirectory(windir),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

TEST(ProfileFiles, NamesWithADirectoryAreOrdinaryPaths) {
    TempDir dir;
    platform::IniProfile profile(dir / "win");
    const std::string path = dir / "other.ini";
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "v", path));
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", path), "v");
    // A path with a directory in it is not looked up in the Windows directory, so that directory
    // is not needed and not made.
    EXPECT_FALSE(Exists(dir / "win"));
    // No directory is made for a file named inside one that does not exist.
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "v", dir / "missing/x.ini"));
    EXPECT_FALSE(profile.LastError().empty());
    EXPECT_FALSE(Exists(dir / "missing"));
    // An empty name is no file: the write fails and the read gives the default.
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "v", ""));
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", ""), "d");
}

TEST(ProfileFiles, NameDifferingInCaseIsThatFile) {
    TempDir dir;
    WriteBytes(dir / "QUAYLET.INI", "[S]\r\nk=1\r\n");
    platform::IniProfile profile(dir.Path());
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "1");
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    // Only the value changes. The CRLF line ends of the existing file are kept, where a new file
    // gets plain LF.
    EXPECT_EQ(ReadBytes(dir / "QUAYLET.INI"), "[S]\r\nk=2\r\n");
    // On a case-sensitive file system a write that took the name literally would add a second
    // file, quaylet.ini, to this list. The lock is named after the file found, not after the name
    // asked for.
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".QUAYLET.INI.lock", "QUAYLET.INI"}));
}

TEST(ProfileFiles, SymlinkedFileUpdatedAtItsTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir / "win");
    std::filesystem::create_directory(dir / "dotfiles");
    WriteBytes(dir / "dotfiles/dock.ini", "[S]\nk=1\n");
    ::chmod((dir / "dotfiles/dock.ini").c_str(), 0640);
    // A relative link to a link, as dotfile managers make them.
    std::filesystem::create_symlink("dock.ini", dir / "dotfiles/current.ini");
    // Each relative target is resolved from the directory of its own link: win/quaylet.ini leads
    // to dotfiles/current.ini, which leads to dotfiles/dock.ini.
    std::filesystem::create_symlink("../dotfiles/current.ini", dir / "win/quaylet.ini");
    platform::IniProfile profile(dir / "win");
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    // Renaming a new file over the name asked for would have turned this link into a regular file
    // and left the target with k=1.
    EXPECT_TRUE(S_ISLNK(StatOf(dir / "win/quaylet.ini").st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(dir / "dotfiles/current.ini").st_mode));
    EXPECT_EQ(ReadBytes(dir / "dotfiles/dock.ini"), "[S]\nk=2\n");
    EXPECT_EQ(StatOf(dir / "dotfiles/dock.ini").st_mode & 07777, 0640u);
    // The lock lies beside the final target and bears its name, so writers that arrive through
    // different links meet at the same lock.
    EXPECT_EQ(test_support::ListDirectory(dir / "dotfiles"),
              (std::vector<std::string>{".dock.ini.lock", "current.ini", "dock.ini"}));
}

TEST(ProfileFiles, FilesOver16MegabytesAreNotConfiguration) {
    TempDir dir;
    platform::IniProfile profile(dir.Path());
    const std::string head = "[S]\nk=v\n";
    // The limit is inclusive: 16777216 bytes is still read and written, 16777217 is not.
    for (std::size_t size : {std::size_t{16} << 20, (std::size_t{16} << 20) + 1}) {
        WriteBytes(dir / "quaylet.ini", head);
        ::truncate((dir / "quaylet.ini").c_str(), static_cast<off_t>(size));
        // The truncate call above has grown the short file with zero bytes, so the size is reached
        // without writing 16 MB, and the parser meets a long run of NULs after the first key.
        const bool fits = size <= (std::size_t{16} << 20);
        EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), fits ? "v" : "d");
        EXPECT_EQ(profile.WritePrivateProfileString("S", "k", "w", "quaylet.ini"), fits);
        const std::string after = ReadBytes(dir / "quaylet.ini").value();
        // Replacing "v" with "w" keeps the length, so a file exactly at the limit stays there and
        // the write is allowed.
        EXPECT_EQ(after.size(), size);
        EXPECT_EQ(after.substr(0, head.size()), fits ? "[S]\nk=w\n" : head);
    }
    // A write that would take the file past the limit is refused; one that
    // shrinks it is not.
    WriteBytes(dir / "quaylet.ini", head);
    ::truncate((dir / "quaylet.ini").c_str(), static_cast<off_t>(std::size_t{16} << 20));
    // "ww" is one byte longer than "v", which would make 16777217 bytes.
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "ww", "quaylet.ini"));
    EXPECT_NE(profile.LastError().find("16 MB"), std::string::npos) << profile.LastError();
    EXPECT_EQ(ReadBytes(dir / "quaylet.ini")->substr(0, head.size()), head);
    // An empty string is a value, unlike nullopt: the key stays as "k=" and the file shrinks by
    // one byte to 16777215.
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "", "quaylet.ini"));
    EXPECT_EQ(ReadBytes(dir / "quaylet.ini")->substr(0, 7), "[S]\nk=\n");
}

// A mode without write bits makes the file read-only, for root as well.
TEST(ProfileFiles, ReadOnlyFileIsNotWritten) {
    TempDir dir;
    const std::string path = dir / "quaylet.ini";
    WriteBytes(path, "[S]\nk=1\nj=1\n");
    // The mode is changed only after the bytes are in place, since without root the file could not
    // be opened for writing afterwards.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const struct stat before = StatOf(path);
    platform::IniProfile profile(dir.Path());
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    EXPECT_NE(profile.LastError().find("read-only"), std::string::npos) << profile.LastError();
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "j", std::nullopt, "quaylet.ini"));
    EXPECT_FALSE(profile.WritePrivateProfileString("S", std::nullopt, std::nullopt, "quaylet.ini"));
    // Nothing to change is no write.
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "1", "quaylet.ini"));
    EXPECT_EQ(ReadBytes(path), "[S]\nk=1\nj=1\n");
    // The same inode shows that the file was not replaced by a copy with equal bytes and mode.
    EXPECT_EQ(StatOf(path).st_ino, before.st_ino);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // The same profile object succeeds once the write bit is back, so an earlier refusal is not
    // remembered.
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
}

// Whether the file system of DIRECTORY keeps user attributes and access lists.
bool KeepsAttributes(const std::string& directory) {
    const std::string probe = directory + "/probe";
    WriteBytes(probe, "");
    const bool user = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    // setfacl runs only when the user attribute could be set. The user is given by number, so no
    // such account has to exist.
    const bool acl =
        user && test_support::RunChild("/usr/bin/setfacl", {"-m", "u:12345:r", probe}, directory)
                        .exitCode == 0;
    std::filesystem::remove(probe);
    return acl;
}

std::string AccessList(const std::string& path) {
    // Option -c leaves out the header with the file's name and owner, so two results differ only
    // by their entries. Option -p keeps getfacl from remarking on the leading slash of an absolute
    // path.
    return test_support::RunChild("/usr/bin/getfacl", {"-cp", path}, "/").out;
}

TEST(ProfileFiles, RewriteKeepsAttributesAndAccessLists) {
    TempDir dir;
    if (!KeepsAttributes(dir.Path()))
        GTEST_SKIP() << "the file system of " << dir.Path()
                     << " keeps no user attributes or ACLs (or setfacl is missing)";
    const std::string path = dir / "quaylet.ini";
    WriteBytes(path, "[S]\nk=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // The group may only read; one more user may write.
    ASSERT_EQ(
        test_support::RunChild("/usr/bin/setfacl", {"-m", "u:12345:rw,g::r", path}, "/").exitCode,
        0);
    ASSERT_EQ(::setxattr(path.c_str(), "user.origin", "dotfiles", 8, 0), 0);
    // The directory hands new files an access list the file does not have.
    const std::string plain = dir / "plain.ini";
    WriteBytes(plain, "[S]\nk=1\n");
    // Option -d sets a default list, which only files created from now on inherit. plain.ini
    // exists already and has none, but a replacement made in this directory would pick up the
    // entry unless the engine removes it.
    ASSERT_EQ(
        test_support::RunChild("/usr/bin/setfacl", {"-d", "-m", "u:12345:rwx", dir.Path()}, "/")
            .exitCode,
        0);
    const std::string list = AccessList(path);
    const std::string plainList = AccessList(plain);
    // With an access list the group bits of the mode show the mask, not the group's own entry.
    // Here the mask is rw and the mode 0660, although the group may only read. A rewrite that
    // copied the mode alone would let the group write.
    const mode_t mode = StatOf(path).st_mode & 07777;
    platform::IniProfile profile(dir.Path());
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"))
        << profile.LastError();
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "2", plain)) << profile.LastError();
    EXPECT_EQ(ReadBytes(path), "[S]\nk=2\n");
    EXPECT_EQ(AccessList(path), list);
    EXPECT_EQ(AccessList(plain), plainList);
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    // getxattr stores 8 bytes and no terminator. The zeroed buffer supplies the one that the
    // string comparison below needs.
    char origin[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.origin", origin, sizeof origin), 8);
    EXPECT_STREQ(origin, "dotfiles");
}

// Another writer that keeps the lock (a stopped quaylet-profile) makes a write
// fail after a short wait instead of blocking it for good.
TEST(ProfileFiles, LockKeptByAnotherWriterFailsTheWrite) {
    TempDir dir;
    WriteBytes(dir / "quaylet.ini", "[S]\nk=1\n");
    // The name must be exactly the one the engine locks. flock belongs to the open file
    // description, so this descriptor shuts out the engine's own open of the file even within one
    // process.
    const int held = ::open((dir / ".quaylet.ini.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    platform::IniProfile profile(dir.Path());
    // The write runs on its own thread so that this one can time it and still release the lock if
    // it hangs.
    std::future<bool> write = std::async(std::launch::async, [&] {
        return profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini");
    });
    // Far beyond the wait; only a write that blocks for good misses it.
    const bool answered = write.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    ::close(held);
    EXPECT_TRUE(answered);
    // The lock has been released before get(), so even a write stuck on it would finish, and the
    // test fails instead of hanging.
    EXPECT_FALSE(write.get());
    // LastError is read only after get(), when the other thread has finished with the profile.
    EXPECT_NE(profile.LastError().find("locked"), std::string::npos) << profile.LastError();
    EXPECT_EQ(ReadBytes(dir / "quaylet.ini"), "[S]\nk=1\n");
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
}

TEST(ProfileFiles, OnlyRegularFilesAreRead) {
    TempDir dir;
    // Nobody writes to this FIFO, so a plain blocking open for reading would never return.
    ASSERT_EQ(::mkfifo((dir / "quaylet.ini").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "win.ini");
    platform::IniProfile profile(dir.Path());
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "d");
    EXPECT_FALSE(profile.WritePrivateProfileString("S", "k", "v", "quaylet.ini"));
    // GetProfileString takes no file name because it reads win.ini, which is a directory here.
    EXPECT_EQ(profile.GetProfileString("windows", "run", "d"), "d");
    EXPECT_FALSE(profile.WritePrivateProfileString("windows", "run", "x", "win.ini"));
    // A write that renamed a new file over the name would have destroyed the FIFO.
    EXPECT_TRUE(S_ISFIFO(StatOf(dir / "quaylet.ini").st_mode));
}

TEST(ProfileFiles, OutsideEditsBetweenCallsAreSeen) {
    TempDir dir;
    const std::string path = dir / "quaylet.ini";
    platform::IniProfile profile(dir.Path());
    WriteBytes(path, "[S]\nk=1\n");
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "1");
    // Rewritten in place with the same size, at once and once the first
    // parse could have been kept.
    WriteBytes(path, "[S]\nk=2\n");
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "2");
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    // The first of these two reads may keep its parse and the second may be answered from it. The
    // edit that follows must be noticed all the same.
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "2");
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "2");
    WriteBytes(path, "[S]\nk=3\n");
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "3");
    // Another program's key survives the next write of ours.
    WriteBytes(path, "[S]\nk=3\nother=x\n");
    // The write must start from the bytes now on disk. Starting from the content of the last read,
    // which had only k, would drop the other key.
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "4", "quaylet.ini"));
    EXPECT_EQ(ReadBytes(path), "[S]\nk=4\nother=x\n");
    std::filesystem::remove(path);
    // A deleted file gives the default, not the value last read from it.
    EXPECT_EQ(profile.GetPrivateProfileString("S", "k", "d", "quaylet.ini"), "d");
}

TEST(ProfileFiles, KnowsWhetherTheFileIsAsItLastKnewIt) {
    TempDir dir;
    TempDir elsewhere;
    const std::string path = dir / "quaylet.ini";
    platform::IniProfile profile(dir.Path());
    // A second object on the same directory has its own knowledge of the file, so its writes count
    // as another program's.
    platform::IniProfile otherProgram(dir.Path());
    // ASSERT_TRUE needs a function returning void, and its failure leaves only the lambda, not the
    // test.
    const auto write = [&](const char* value) {
        ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", value, "quaylet.ini"));
    };
    const auto otherWrites = [&](const char* value) {
        ASSERT_TRUE(otherProgram.WritePrivateProfileString("S", "k", value, "quaylet.ini"));
    };
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "before any write";
    write("1");
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "a write over a file never loaded";
    // BeginLoad and EndLoad with no read between them are enough to make the present state of the
    // file the known one.
    profile.BeginLoad("quaylet.ini");
    profile.EndLoad();
    EXPECT_TRUE(profile.IsAsLastWritten("quaylet.ini")) << "as loaded";
    write("2");
    EXPECT_TRUE(profile.IsAsLastWritten("quaylet.ini"));
    EXPECT_TRUE(profile.IsAsLastWritten("QUAYLET.INI"));
    // win.ini has been neither loaded nor written, and what is known of one file says nothing of
    // another.
    EXPECT_FALSE(profile.IsAsLastWritten("win.ini"));
    // Saved in place at once, the same size: within one tick of the clock
    // the stamp may not change, the bytes do.
    WriteBytes(path, "[S]\nk=3\n");
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "saved in place";
    // A write of ours over another program's change leaves a file that is
    // not ours alone, until the program has loaded it again.
    write("4");
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "written over an outside save";
    // A further write does not restore the knowledge, even though nobody else has touched the file
    // since the last one. Only a load does, as the next steps show.
    write("5");
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "not loaded since";
    profile.BeginLoad("quaylet.ini");
    profile.EndLoad();
    write("6");
    EXPECT_TRUE(profile.IsAsLastWritten("quaylet.ini"));
    otherWrites("7");
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "replaced by another program";
    // The first write after a load, with another program's save folded in.
    profile.BeginLoad("quaylet.ini");
    profile.EndLoad();
    otherWrites("8");
    write("9");
    // The disk holds exactly what this profile just wrote, yet the answer is no: the load saw 7,
    // the other program saved 8, and the program never learned of it.
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "a save folded into the write";
    profile.BeginLoad("quaylet.ini");
    profile.EndLoad();
    std::filesystem::remove(path);
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "deleted";

    // Through a symbolic link the file is known at its target.
    std::filesystem::create_symlink(elsewhere / "real.ini", path);
    // The link's target does not exist yet, so this write goes through a dangling link.
    write("10");
    profile.BeginLoad("quaylet.ini");
    profile.EndLoad();
    EXPECT_TRUE(profile.IsAsLastWritten("quaylet.ini"));
    WriteBytes(elsewhere / "real.ini", "[S]\nk=11\n");
    EXPECT_FALSE(profile.IsAsLastWritten("quaylet.ini")) << "target saved in place";
}

TEST(ProfileFiles, WriteThatChangesNothingLeavesTheFileAlone) {
    TempDir dir;
    const std::string path = dir / "quaylet.ini";
    WriteBytes(path, "[S]\nk = v\n");
    ::chmod(path.c_str(), 0604);
    const struct stat before = StatOf(path);
    // Gives the clock time to move on, so that an unwanted write would get a different time stamp.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::IniProfile profile(dir.Path());
    // Section and key match in any case, and the blanks around "=" are not part of the value, so
    // this sets what is already there. A rewrite could have changed the spelling or the blanks.
    EXPECT_TRUE(profile.WritePrivateProfileString("s", "K", "v", "quaylet.ini"));
    EXPECT_TRUE(profile.WritePrivateProfileString("S", "x", std::nullopt, "quaylet.ini"));
    EXPECT_TRUE(profile.WritePrivateProfileString("T", std::nullopt, std::nullopt, "quaylet.ini"));
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The change time also moves on a chmod or a change of owner, so it catches a touch that
    // leaves the bytes alone.
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
    // A real change replaces the file and keeps its mode.
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "w", "quaylet.ini"));
    EXPECT_NE(StatOf(path).st_ino, before.st_ino);
    // 0604 is neither a usual default nor a private mode, so the new file can only have it by
    // copying the old one's.
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0604u);
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

TEST(ProfileFiles, RootWritingAUsersFileLeavesItTheUsers) {
    // Only root may give files to another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    TempDir dir;
    constexpr uid_t kUser = 12345;
    constexpr gid_t kGroup = 23456;
    WriteBytes(dir / "quaylet.ini", "[S]\nk=1\n");
    ASSERT_EQ(::chown(dir.Path().c_str(), kUser, kGroup), 0);
    ASSERT_EQ(::chown((dir / "quaylet.ini").c_str(), kUser, kGroup), 0);
    platform::IniProfile profile(dir.Path());
    // The rewrite creates a new file as root, which would belong to root unless the engine hands
    // it over.
    ASSERT_TRUE(profile.WritePrivateProfileString("S", "k", "2", "quaylet.ini"));
    // The lock file is new here and was made by root too, so its owner must be set just as the
    // profile's is.
    for (const char* name : {"quaylet.ini", ".quaylet.ini.lock"}) {
        EXPECT_EQ(StatOf(dir / name).st_uid, kUser) << name;
        EXPECT_EQ(StatOf(dir / name).st_gid, kGroup) << name;
    }
}

} // namespace
