// Telling Linux programs, Windows programs and documents apart by their
// first bytes and, for Windows programs, their names, on files made here.

#include "platform/shell/program_file.h"
#include "temp_dir.h"

#include <cstdarg>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ProgramFile;
using platform::ProgramFileKind;

// open() fails with EACCES for a path ending in "unreadable.exe", so the
// case can be shown whoever runs the tests (root reads every file).
extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...) {
    const std::string_view name(path);
    constexpr std::string_view kUnreadable = "unreadable.exe";
    if (name.size() >= kUnreadable.size() &&
        name.substr(name.size() - kUnreadable.size()) == kUnreadable) {
        errno = EACCES;
        return -1;
    }
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return __real_open(path, flags, mode);
}

namespace {

const std::string kElf("\x7f"
                       "ELF\x02\x01\x01",
                       7);

TEST(ProgramFile, KindFollowsTheContentThenTheName) {
    struct Case {
        const char* name;
        std::string bytes;
        ProgramFile kind;
    };
    const Case cases[] = {
        // "MZ" starts DOS, NE and PE executables whatever they are called.
        {"program.exe", "MZ\x90\0", ProgramFile::kWindows},
        {"no-extension", "MZ", ProgramFile::kWindows},
        {"library.dll", "MZ\x50\0", ProgramFile::kWindows},
        {"notes.txt", "MZ and more", ProgramFile::kWindows},
        // Other content: the name decides, in any case.
        {"setup.EXE", "not an image", ProgramFile::kWindows},
        {"command.Com", "\xb4\x09\xcd\x21", ProgramFile::kWindows},
        {"build.bat", "@echo off\r\n", ProgramFile::kWindows},
        {"BUILD.CMD", "@echo off\r\n", ProgramFile::kWindows},
        {"empty.exe", "", ProgramFile::kWindows},
        {"notes.txt", "plain text\n", ProgramFile::kNone},
        {"empty", "", ProgramFile::kNone},
        {"one", "M", ProgramFile::kNone},
        {"exe", "text", ProgramFile::kNone},
        {".exe", "text", ProgramFile::kWindows},
        {"archive.exe.gz", "\x1f\x8b", ProgramFile::kNone},
        {"program.exe ", "text", ProgramFile::kNone},
        // A Linux program stays one under a Windows name.
        {"tool.exe", kElf, ProgramFile::kLinux},
        {"script.bat", "#!/bin/sh\necho\n", ProgramFile::kLinux},
        {"tool", kElf, ProgramFile::kLinux},
        {"script", "#!", ProgramFile::kLinux},
    };
    test_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / c.name);
        dir.Write(c.name, c.bytes);
        EXPECT_EQ(ProgramFileKind(dir / c.name), c.kind);
    }
}

TEST(ProgramFile, OnlyARegularFileThatCanBeReadIsAWindowsProgram) {
    test_support::TempDir dir;
    fs::create_directory(dir / "folder.exe");
    ASSERT_EQ(::mkfifo((dir / "pipe.exe").c_str(), 0600), 0);
    dir.Write("unreadable.exe", "MZ");
    fs::create_symlink(dir / "missing.exe", dir / "dangling.exe");
    dir.Write("real.exe", "MZ");
    fs::create_symlink(dir / "real.exe", dir / "link-to-real");

    // The FIFO has no writer: a blocking open would never return.
    for (const char* name :
         {"folder.exe", "pipe.exe", "unreadable.exe", "dangling.exe", "missing.exe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ProgramFileKind(dir / name), ProgramFile::kNone);
    }
    EXPECT_EQ(ProgramFileKind(dir / "link-to-real"), ProgramFile::kWindows);
}

} // namespace
