// The splitting rule for parameters and command lines, and the quoting
// that gives any name back whole through it.

#include "platform/shell/command_line.h"

#include <gtest/gtest.h>

using platform::QuoteCommandLineWord;
using platform::SplitCommandLine;

namespace {

using Words = std::vector<std::string>;

// Outside quotes a quote only switches grouping on or off, so a""b opens and closes at once and
// gives ab. Inside quotes a doubled quote stands for one quote, so "a""b" gives a"b. A pair of
// quotes on its own still makes a word, the empty one, while blanks alone make none. Line breaks
// don't separate words.
TEST(CommandLine, SplitsByBlanksAndQuotesOnly) {
    struct Case {
        const char* text;
        Words words;
    };
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a", {"a"}},
        {"  a \t b  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x\"a b\"y", {"xa by"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\"\"\"", {"\""}},
        {"a\"\"b", {"ab"}},
        {"\"open to the end  ", {"open to the end  "}},
        {"\"ends in quote\"\"", {"ends in quote\""}},
        {"$HOME ~ *.c ; & | > < ` \\ '",
         {"$HOME", "~", "*.c", ";", "&", "|", ">", "<", "`", "\\", "'"}},
        {"'single quotes' group nothing", {"'single", "quotes'", "group", "nothing"}},
        {"new\nline\rcr", {"new\nline\rcr"}},
        {"\xff\xfe \xc3\x28", {"\xff\xfe", "\xc3\x28"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.text), c.words) << c.text;
}

// An empty name must be quoted or it would vanish between the blanks. Inner quotes are doubled
// before the outer pair goes on: say "hi" becomes "say ""hi""".
TEST(CommandLine, QuotesOnlyWhenNeeded) {
    EXPECT_EQ(QuoteCommandLineWord("plain"), "plain");
    EXPECT_EQ(QuoteCommandLineWord("$~*;\\'"), "$~*;\\'");
    EXPECT_EQ(QuoteCommandLineWord("a b"), "\"a b\"");
    EXPECT_EQ(QuoteCommandLineWord("a\tb"), "\"a\tb\"");
    EXPECT_EQ(QuoteCommandLineWord("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(QuoteCommandLineWord(""), "\"\"");
}

TEST(CommandLine, QuotedWordsComeBackWhole) {
    const Words words = {"",
                         " ",
                         "\"",
                         "\"\"",
                         "a \"b\" c",
                         "\t",
                         "end\"",
                         "\"start",
                         "new\nline",
                         "\xff \xfe",
                         "/path/with blank/x.exe",
                         "$x;*~"};
    std::string line;
    // The blank after each word is needed: the first two, "" and " ", would otherwise run together
    // as one. The last blank adds no word.
    for (const std::string& word : words)
        line += QuoteCommandLineWord(word) + " ";
    EXPECT_EQ(SplitCommandLine(line), words);
}

} // namespace
