#pragma once
// The one rule that turns a parameter text or a command line into words:
// blanks and tabs separate words; a double-quoted part may hold blanks and
// tabs and is taken without its quotes; "" inside quotes is one quote; an
// unclosed quote runs to the end of the text. Nothing else is interpreted or
// expanded ($, ~, *, ;, backslashes and newlines are plain characters), and
// no shell is ever involved.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::vector<std::string> SplitCommandLine(std::string_view text);

// WORD written so that SplitCommandLine gives it back as one whole word:
// quoted exactly when it is empty or holds a blank, tab or double quote,
// with inner quotes doubled.
std::string QuoteCommandLineWord(std::string_view word);

} // namespace platform
