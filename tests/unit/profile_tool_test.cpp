// quaylet-profile as users and scripts run it: one step after another on one
// Windows directory, each with its exit code, its output and the file after.

#include "child_process.h"
#include "file_bytes.h"
#include "temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A table of command lines is run in order through the real quaylet-profile program, and each step
// is checked for its exit code, its exact standard output and, where the table gives them, the
// bytes of quaylet.ini. The steps share one directory and each finds what the earlier ones left,
// so moving or inserting one changes what later ones see. Standard error is not in the table: it
// must be empty after exit code 0 and exactly one line otherwise. Two further tests cover output
// that cannot be written and the help text.
struct Step {
    std::vector<std::string> args;
    int exitCode;
    std::string out;                  // exact standard output
    std::optional<std::string> after; // quaylet.ini after the step, when checked
};

const std::optional<std::string> kNoFile;

TEST(ProfileTool, CommandsOutputAndExitCodes) {
    test_support::TempDir dir;
    // One level below the scratch directory and not yet created, so the first successful set has
    // to make it, and anything the program leaves outside it shows up in the parent's listing at
    // the end.
    const std::string windir = dir / "quaylet";
    // Some expected outputs follow from how values are read. The default "12  " is printed as "12"
    // because trailing blanks are dropped. The stored 4294967295 is 2 to the power of 32 less 1,
    // which as a signed 32-bit integer is -1. A key that holds "=" or begins with "[" is handled
    // by direction: get and getint answer with the default and exit code 0, while set and delete
    // reject it as bad usage with exit code 2.
    const std::vector<Step> steps = {
        {{"get", "Preferences", "Dock Offset"}, 0, "\n", kNoFile},
        {{"get", "Preferences", "Dock Offset", "12  "}, 0, "12\n", kNoFile},
        {{"getint", "Preferences", "Button Size", "50"}, 0, "50\n", kNoFile},
        {{"set", "Preferences", "Button Size", "80"}, 0, "", "[Preferences]\nButton Size=80\n"},
        {{"set", "Main Dock", "Item #1",
          "/usr/bin/gedit,0,/usr/bin/gedit,--new-window,/home/user,,0,1~"},
         0,
         "",
         "[Preferences]\nButton Size=80\n[Main Dock]\n"
         "Item #1=/usr/bin/gedit,0,/usr/bin/gedit,--new-window,/home/user,,0,1~\n"},
        {{"get", "main dock", "item #1"},
         0,
         "/usr/bin/gedit,0,/usr/bin/gedit,--new-window,/home/user,,0,1~\n",
         std::nullopt},
        {{"getint", "Preferences", "Button Size", "50"}, 0, "80\n", std::nullopt},
        {{"set", "Preferences", "Dock Offset", "4294967295"}, 0, "", std::nullopt},
        {{"getint", "Preferences", "Dock Offset", "0"}, 0, "-1\n", std::nullopt},
        {{"delete", "Preferences", "Dock Offset"},
         0,
         "",
         "[Preferences]\nButton Size=80\n[Main Dock]\n"
         "Item #1=/usr/bin/gedit,0,/usr/bin/gedit,--new-window,/home/user,,0,1~\n"},
        {{"delete-section", "Main Dock"}, 0, "", "[Preferences]\nButton Size=80\n"},
        {{"set", "--file", "WIN.INI", "windows", "load", "xclock"}, 0, "", std::nullopt},
        {{"get", "--file", "win.ini", "windows", "load"}, 0, "xclock\n", std::nullopt},
        {{"getint", "--file", dir / "elsewhere.ini", "S", "k", "-3"}, 0, "-3\n", std::nullopt},
        // No line holds such a key, so a read gives the default.
        {{"get", "Preferences", "Button Size=80", "none"}, 0, "none\n", std::nullopt},
        {{"get", "Preferences", "[Preferences]"}, 0, "\n", std::nullopt},
        {{"getint", "Preferences", "=80", "7"}, 0, "7\n", std::nullopt},
        {{"getint", "Main Dock", " [x", "-2"}, 0, "-2\n", std::nullopt},
        // A failed write: exit 1 with a message, nothing created.
        {{"set", "--file", dir / "missing/x.ini", "S", "k", "v"}, 1, "", std::nullopt},
        // Bad usage: exit 2 with one line on standard error.
        {{}, 2, "", std::nullopt},
        {{"frobnicate"}, 2, "", std::nullopt},
        {{"get", "Preferences"}, 2, "", std::nullopt},
        {{"get", "S", "k", "d", "extra"}, 2, "", std::nullopt},
        {{"getint", "S", "k"}, 2, "", std::nullopt},
        {{"getint", "S", "k", "ten"}, 2, "", std::nullopt},
        {{"set", "--file"}, 2, "", std::nullopt},
        {{"set", "S", "k"}, 2, "", std::nullopt},
        {{"set", "S", "k", "two\nlines"}, 2, "", std::nullopt},
        {{"set", "S", "k=x", "v"}, 2, "", std::nullopt},
        {{"set", "S", "[T]", "v"}, 2, "", std::nullopt},
        {{"delete", "S", "k=x"}, 2, "", std::nullopt},
        {{"delete", "S", "[k"}, 2, "", std::nullopt},
        {{"delete", "S"}, 2, "", "[Preferences]\nButton Size=80\n"},
    };
    for (const Step& step : steps) {
        std::string shown;
        for (const std::string& arg : step.args)
            shown += " '" + arg + "'";
        // Attaches the command line to any failure inside this pass of the loop. The quotes make
        // empty arguments and blanks visible.
        SCOPED_TRACE("quaylet-profile" + shown);
        const test_support::ChildResult result =
            test_support::RunChild(QUAYLET_PROFILE, step.args, windir);
        EXPECT_EQ(result.exitCode, step.exitCode);
        EXPECT_EQ(result.out, step.out);
        if (step.exitCode == 0) {
            EXPECT_EQ(result.err, "");
        } else {
            // Counts newlines, so the message must be ended and must stay on one line even when
            // the rejected argument itself contains a line break.
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        }
        if (step.after) {
            // ReadBytes gives an optional, so a missing file compares unequal and fails the check
            // instead of throwing.
            EXPECT_EQ(test_support::ReadBytes(windir + "/quaylet.ini"), step.after);
        }
    }
    // The file was created under the spelling given to set, and the later get for win.ini found it
    // without creating a second one.
    EXPECT_EQ(test_support::ReadBytes(windir + "/WIN.INI"), "[windows]\nload=xclock\n");
    // Neither the getint on elsewhere.ini nor the failed set below missing left anything behind.
    EXPECT_EQ(test_support::ListDirectory(dir.Path()), std::vector<std::string>{"quaylet"});
}

// A value that cannot be written out is a failure.
TEST(ProfileTool, FullOutputFails) {
    test_support::TempDir dir;
    test_support::WriteBytes(dir / "quaylet.ini", "[S]\nk=value\n");
    // The first element names the type, and the other braced lists are converted to it. All three
    // calls would succeed with a working output, so the failure below can come only from writing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"get", "S", "k"}, {"getint", "S", "k", "1"}, {"--help"}}) {
        // Writes to /dev/full fail for lack of space. Output this short often sits in a buffer
        // until it is flushed, so the program notices the failure only if it checks after
        // flushing.
        const test_support::ChildResult result =
            test_support::RunChild(QUAYLET_PROFILE, args, dir.Path(), "/dev/full");
        EXPECT_EQ(result.exitCode, 1) << args[0];
        // Only standard output is redirected; the message still arrives through the captured
        // standard error.
        EXPECT_NE(result.err.find("output"), std::string::npos) << result.err;
    }
}

TEST(ProfileTool, HelpNamesEveryCommand) {
    test_support::TempDir dir;
    const test_support::ChildResult result =
        test_support::RunChild(QUAYLET_PROFILE, {"--help"}, dir.Path());
    EXPECT_EQ(result.exitCode, 0);
    // Searches for each synopsis as a piece of the text, so the wording around it is free to
    // change, but the order and spelling of the arguments are fixed. A command missing from this
    // list would go unchecked.
    for (const char* word :
         {"get SECTION KEY [DEFAULT]", "getint SECTION KEY DEFAULT", "set SECTION KEY VALUE",
          "delete SECTION KEY", "delete-section SECTION", "--file NAME"})
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

} // namespace
