// The program's command line: which command a start gives the dock, the
// style options it hands the toolkit, and what is refused as bad usage.

#include "app/command_options.h"
#include "platform/shell/command_line.h"

#include <gtest/gtest.h>

namespace {

using platform::DockMethod;

// Each row goes through ParseCommandLine and the resulting request is compared field by field. A
// row that fails an ASSERT ends the whole test, so the rows after it do not run.
TEST(CommandOptions, ReadsEachCommand) {
    struct Case {
        std::vector<std::string_view> args;
        DockMethod method;
        std::string commandLine;
        // Expected to be 0 for the commands that take no number.
        int item;
    };
    // The --run rows fix how words become one line: they are joined by single blanks, and a word
    // that holds a blank or is empty gets quotes, so `a` and an empty word give `a ""`. A lone
    // argument keeps its blanks unquoted.
    const Case cases[] = {
        {{"--run"}, DockMethod::kOpenRun, "", 0},
        // One argument is the line as typed in Run, quotes and all.
        {{"--run", "PROGRAM a \"b c\""}, DockMethod::kOpenRun, "PROGRAM a \"b c\"", 0},
        // Several are its words; options after --run are the program's.
        {{"--run", "xterm", "-e", "vi my file", "--quit"},
         DockMethod::kOpenRun,
         "xterm -e \"vi my file\" --quit",
         0},
        {{"--run", "a", ""}, DockMethod::kOpenRun, "a \"\"", 0},
        {{"--activate"}, DockMethod::kActivate, "", 0},
        {{"--start", "1"}, DockMethod::kStartItem, "", 1},
        {{"--start", "50"}, DockMethod::kStartItem, "", 50},
        {{"--quit"}, DockMethod::kQuit, "", 0},
        {{"--reload"}, DockMethod::kReload, "", 0},
        {{"-style", "fusion", "--quit"}, DockMethod::kQuit, "", 0},
    };
    for (const Case& c : cases) {
        const CommandOptions options = ParseCommandLine(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        ASSERT_EQ(options.action, ProgramAction::kDock);
        // Has to stop the test here, since the lines below dereference the optional request.
        ASSERT_TRUE(options.request);
        EXPECT_EQ(options.request->method, c.method);
        EXPECT_EQ(options.request->commandLine, c.commandLine);
        EXPECT_EQ(options.request->item, c.item);
    }
}

TEST(CommandOptions, NoOptionIsThePlainDockAndStyleOptionsGoToTheToolkit) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> styleArgs;
    };
    const Case cases[] = {
        {{}, {}},
        {{"-style", "fusion"}, {"-style", "fusion"}},
        {{"-style=fusion", "--style", "windows"}, {"-style=fusion", "--style", "windows"}},
        {{"--style=fusion"}, {"--style=fusion"}},
    };
    for (const Case& c : cases) {
        const CommandOptions options = ParseCommandLine(c.args);
        EXPECT_EQ(options.action, ProgramAction::kDock);
        // The missing request is what tells a plain start from one with --activate, as both come
        // out as kDock.
        EXPECT_FALSE(options.request);
        // Spelling and order must survive: the one-word form with `=` stays one argument and the
        // two-word form stays two.
        EXPECT_EQ(options.styleArgs, c.styleArgs);
    }
    // The style options before --run only: the rest is the command line.
    const CommandOptions run = ParseCommandLine({"-style", "fusion", "--run", "-style", "x"});
    EXPECT_EQ(run.styleArgs, (std::vector<std::string>{"-style", "fusion"}));
    // Behind --run even a style option is a word of the program's line, joined like the others.
    EXPECT_EQ(run.request->commandLine, "-style x");
}

TEST(CommandOptions, HelpWinsAndBadUsageSaysWhy) {
    EXPECT_EQ(ParseCommandLine({"--help"}).action, ProgramAction::kHelp);
    // Help after another command is not counted as a second command, which would be a usage error.
    EXPECT_EQ(ParseCommandLine({"--quit", "--help"}).action, ProgramAction::kHelp);
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // The error quotes the word that was refused, so of two commands it names the second. A
    // missing number and an empty one differ: the first says what --start needs, the second leaves
    // nothing after the colon. Trailing letters and a number too large for a 32-bit int are
    // refused, not cut down.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"file.txt"}, "unknown option: file.txt"},
        {{"-h"}, "unknown option: -h"},
        {{"--start"}, "--start needs the number of an item"},
        {{"--start", "0"}, "not an item number: 0"},
        {{"--start", "-2"}, "not an item number: -2"},
        {{"--start", "2x"}, "not an item number: 2x"},
        {{"--start", "99999999999"}, "not an item number: 99999999999"},
        {{"--start", ""}, "not an item number: "},
        {{"--quit", "--activate"}, "one command at a time: --activate"},
        {{"--start", "1", "--run"}, "one command at a time: --run"},
        {{"-style"}, "-style needs the name of a style"},
    };
    for (const Case& c : cases) {
        const CommandOptions options = ParseCommandLine(c.args);
        EXPECT_EQ(options.action, ProgramAction::kUsageError) << c.error;
        EXPECT_EQ(options.error, c.error);
    }
}

// Counted as Run's box counts: a character of UTF-8 is one however many
// bytes it takes, one past U+FFFF two, a byte that is no UTF-8 one.
TEST(CommandOptions, RunTakesALineUpToTheLongestAndRefusesALongerOneWhole) {
    const std::size_t longest = platform::kMaxCommandLine;
    // The string constructor repeats a single char, while these characters take several bytes.
    auto repeated = [](std::string_view piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* what;
        // Owning strings, because the rows build their text at run time and views of those
        // temporaries would dangle.
        std::vector<std::string> args;
        std::size_t length; // in characters
    };
    // The lengths count the joined line. In the quoted row `a`, the blank, two quotes and `b `
    // make 6, hence longest - 6. The rows past U+FFFF rely on an odd limit: with 7, three
    // characters count 6 and four count 8.
    const Case cases[] = {
        {"one argument", {std::string(longest, 'x')}, longest},
        {"one argument too long", {std::string(longest + 1, 'x')}, longest + 1},
        {"words with the blanks between", {"a", std::string(longest - 2, 'x')}, longest},
        {"words one past", {"ab", std::string(longest - 2, 'x')}, longest + 1},
        {"words quoted", {"a", "b " + std::string(longest - 6, 'x')}, longest},
        {"UTF-8", {repeated("\xc3\xa9", longest)}, longest},
        {"UTF-8 one past", {repeated("\xe2\x82\xac", longest) + "x"}, longest + 1},
        {"past U+FFFF", {repeated("\xf0\x9f\x98\x80", longest / 2)}, longest - 1},
        {"past U+FFFF one past", {repeated("\xf0\x9f\x98\x80", longest / 2 + 1)}, longest + 1},
        {"bytes that are no UTF-8", {repeated("\xff", longest + 1)}, longest + 1},
    };
    for (const Case& c : cases) {
        // The views borrow from the row's strings, which outlive the parse.
        std::vector<std::string_view> args{"--run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandOptions options = ParseCommandLine(args);
        if (c.length <= longest) {
            ASSERT_EQ(options.action, ProgramAction::kDock) << c.what << ": " << options.error;
            EXPECT_EQ(options.request->method, DockMethod::kOpenRun) << c.what;
        } else {
            EXPECT_EQ(options.action, ProgramAction::kUsageError) << c.what;
            // The message gives the counted length, not the bytes.
            EXPECT_EQ(options.error, "the command line is " + std::to_string(c.length) +
                                         " characters long; Run takes one of at most " +
                                         std::to_string(longest))
                << c.what;
        }
    }
}

TEST(CommandOptions, OnlyRunAndActivateStartADock) {
    for (const auto& [method, starts] :
         {std::pair{DockMethod::kOpenRun, true}, std::pair{DockMethod::kActivate, true},
          std::pair{DockMethod::kStartItem, false}, std::pair{DockMethod::kQuit, false},
          std::pair{DockMethod::kReload, false}}) {
        // Just the method varies; the other fields keep their defaults.
        platform::DockRequest request;
        request.method = method;
        EXPECT_EQ(StartsDock(request), starts) << platform::MethodName(method);
    }
}

} // namespace
