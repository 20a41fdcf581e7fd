// The lines the dock sends its help viewer: each call comes back as it was
// sent, and a line the viewer cannot read is no call at all.
#include "platform/help/help.h"
#include "platform/help/help_request.h"
#include "platform/text/ascii_case.h"

#include <gtest/gtest.h>

namespace {

using platform::FormatHelpRequest;
using platform::ParseHelpRequest;

TEST(HelpRequest, EachCallComesBackAsSent) {
    const struct {
        unsigned command;
        const char* keyword;
        const char* line;
    } cases[] = {
        {platform::HELP_KEY, "Edit Item", "257 Edit Item\n"},
        {platform::HELP_CONTENTS, "", "3 \n"},
        {platform::HELP_PARTIALKEY, "  padded ", "261   padded \n"},
        {platform::HELP_KEY, "4 words 1 2", "257 4 words 1 2\n"},
    };
    for (const auto& c : cases) {
        const auto line = FormatHelpRequest(c.command, c.keyword);
        ASSERT_TRUE(line) << c.keyword;
        EXPECT_EQ(*line, c.line);
        const auto request = ParseHelpRequest(std::string_view(*line).substr(0, line->size() - 1));
        ASSERT_TRUE(request) << c.line;
        EXPECT_EQ(request->command, c.command);
        EXPECT_EQ(request->keyword, c.keyword);
    }
}

TEST(HelpRequest, LineBreaksAndGarbageAreNoCalls) {
    EXPECT_FALSE(FormatHelpRequest(platform::HELP_KEY, "two\nlines"));
    EXPECT_FALSE(FormatHelpRequest(platform::HELP_KEY, "cr\r"));
    for (const char* line :
         {"", "257", "257Run", "Run 257", " 257 Run", "-1 Run", "99999999999 Run"})
        EXPECT_FALSE(ParseHelpRequest(line)) << '"' << line << '"';
}

// Help file names and keywords compare as profile names do: ASCII letters
// without regard to case, every other byte as it is.
TEST(HelpRequest, NamesCompareWithoutRegardToCase) {
    EXPECT_TRUE(platform::EqualIgnoringCase("QUAYLET.HLP", "quaylet.hlp"));
    EXPECT_FALSE(platform::EqualIgnoringCase("quaylet.hlp", "quaylet.hl"));
    EXPECT_FALSE(platform::EqualIgnoringCase("quaylet.hlp", "quaylet.hlq"));
    EXPECT_FALSE(platform::EqualIgnoringCase("[Run]", "{Run}"));
    EXPECT_FALSE(platform::EqualIgnoringCase("\xc4", "\xe4"));
}

} // namespace
