// Where the Windows directory and the Wine prefix lie, by the environment
// and, without HOME, by the home the password database gives the user
// (getpwuid_r, wrapped at link time so that each case says what the
// database holds); with no home at all, only where the environment says,
// never in the root folder, and what the resolver and the shell make of a
// DOS path then.

#include "platform/shell/shell.h"
#include "platform/shell/shell_linux.h"
#include "platform/windows_dir/dos_path.h"
#include "platform/windows_dir/file_resolver.h"
#include "platform/windows_dir/windows_dir.h"
#include "scoped_env.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// What the wrapped password database holds for the user.
struct Database {
    bool hasEntry = true;
    std::string home = "/home/pw";
    // The buffer the entry's strings take; a smaller one is ERANGE.
    std::size_t needs = 64;
};
Database g_database;
// The user the program asked for, each time it asked.
std::vector<uid_t> g_askedFor;

} // namespace

extern "C" int __wrap_getpwuid_r(uid_t uid, passwd* entry, char* buffer, std::size_t size,
                                 passwd** found) {
    g_askedFor.push_back(uid);
    *found = nullptr;
    if (size < g_database.needs || size < g_database.home.size() + 1)
        return ERANGE;
    if (!g_database.hasEntry)
        return 0;
    std::memcpy(buffer, g_database.home.c_str(), g_database.home.size() + 1);
    *entry = passwd{};
    entry->pw_uid = uid;
    entry->pw_dir = buffer;
    *found = entry;
    return 0;
}

namespace {

using test_support::ScopedEnv;
using Env = std::optional<std::string>; // none: unset

const Env kUnset;

TEST(WindowsDirectory, FollowsTheEnvironmentAndTheUsersHomeButNeverTheRootFolder) {
    struct Case {
        const char* what;
        Env home;
        Database database;
        Env windir, configHome, winePrefix;
        std::optional<std::string> windowsDirectory, prefix;
    };
    const Database none{false};
    const Case cases[] = {
        {"HOME",
         "/home/env",
         {},
         kUnset,
         kUnset,
         kUnset,
         "/home/env/.config/quaylet",
         "/home/env/.wine"},
        {"HOME unset: the database's home",
         kUnset,
         {},
         kUnset,
         kUnset,
         kUnset,
         "/home/pw/.config/quaylet",
         "/home/pw/.wine"},
        {"HOME empty: the database's home",
         "",
         {},
         kUnset,
         kUnset,
         kUnset,
         "/home/pw/.config/quaylet",
         "/home/pw/.wine"},
        {"HOME the root folder: the database's home",
         "/",
         {},
         kUnset,
         kUnset,
         kUnset,
         "/home/pw/.config/quaylet",
         "/home/pw/.wine"},
        {"an entry longer than the first buffer",
         kUnset,
         {true, "/home/pw", 1 << 16},
         kUnset,
         kUnset,
         kUnset,
         "/home/pw/.config/quaylet",
         "/home/pw/.wine"},
        {"HOME unset and no entry", kUnset, none, kUnset, kUnset, kUnset, std::nullopt,
         std::nullopt},
        {"HOME empty and an entry without a home",
         "",
         {true, ""},
         kUnset,
         kUnset,
         kUnset,
         std::nullopt,
         std::nullopt},
        {"HOME unset and the root folder as the home",
         kUnset,
         {true, "//"},
         kUnset,
         kUnset,
         kUnset,
         std::nullopt,
         std::nullopt},
        {"an entry no buffer holds",
         kUnset,
         {true, "/home/pw", std::size_t{1} << 40},
         kUnset,
         kUnset,
         kUnset,
         std::nullopt,
         std::nullopt},
        {"a relative XDG_CONFIG_HOME counts for nothing",
         kUnset,
         {},
         kUnset,
         "config",
         kUnset,
         "/home/pw/.config/quaylet",
         "/home/pw/.wine"},
        // What the environment names needs no home.
        {"QUAYLET_WINDIR and WINEPREFIX", kUnset, none, "/srv/windir", kUnset, "/srv/wine",
         "/srv/windir", "/srv/wine"},
        {"XDG_CONFIG_HOME", "", none, kUnset, "/srv/config", kUnset, "/srv/config/quaylet",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv home("HOME", c.home), windir("QUAYLET_WINDIR", c.windir),
            configHome("XDG_CONFIG_HOME", c.configHome), prefix("WINEPREFIX", c.winePrefix);
        g_database = c.database;
        g_askedFor.clear();
        EXPECT_EQ(platform::WindowsDirectory(), c.windowsDirectory);
        EXPECT_EQ(platform::WinePrefix(), c.prefix);
        EXPECT_EQ(platform::InWindowsDirectory("sound.wav"),
                  c.windowsDirectory ? std::optional(*c.windowsDirectory + "/sound.wav")
                                     : std::nullopt);
        // Without a prefix there are no drives.
        EXPECT_EQ(platform::LinuxPath("C:\\X.EXE"),
                  c.prefix ? std::optional(*c.prefix + "/dosdevices/c:/X.EXE") : std::nullopt);
        for (const uid_t uid : g_askedFor)
            EXPECT_EQ(uid, ::getuid());
    }
}

TEST(WindowsDirectory, WithoutAHomeTheReasonNamesTheUserAndWhatToSet) {
    EXPECT_EQ(platform::NoWindowsDirectoryReason(),
              "no Windows directory: neither HOME nor the password database names a home "
              "folder for user " +
                  std::to_string(::getuid()) + "; set QUAYLET_WINDIR or HOME");
}

// A DOS path then names no file: it is not found, and a start of it, or in
// a DOS working directory, says "Path was not found." as for a missing drive.
TEST(WindowsDirectory, WithoutAPrefixDosPathsNameNoFile) {
    const ScopedEnv home("HOME", kUnset), prefix("WINEPREFIX", kUnset);
    g_database = Database{false};
    EXPECT_EQ(platform::ResolveFile("C:\\WINDOWS\\NOTEPAD.EXE", ""), std::nullopt);
    EXPECT_EQ(platform::ResolveFile("notepad.exe", "C:\\WINDOWS"), std::nullopt);
    platform::LinuxShell shell;
    EXPECT_EQ(shell.ShellExecute(nullptr, "C:\\GAMES\\SOL.EXE", "", "", platform::SW_SHOWNORMAL),
              platform::kErrorPathNotFound);
    EXPECT_EQ(shell.ShellExecute(nullptr, "/bin/true", "", "C:\\GAMES", platform::SW_SHOWNORMAL),
              platform::kErrorPathNotFound);
    EXPECT_EQ(shell.WinExec("C:\\GAMES\\SOL.EXE -x", platform::SW_SHOWNORMAL),
              platform::kErrorPathNotFound);
}

} // namespace
