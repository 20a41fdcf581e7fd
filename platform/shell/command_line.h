#pragma once
// The one rule that turns a parameter text or a command line into words:
// blanks and tabs separate words; a double-quoted part may hold blanks and
// tabs and is taken without its quotes; "" inside quotes is one quote; an
// unclosed quote runs to the end of the text. Nothing else is interpreted or
// expanded ($, ~, *, ;, backslashes and newlines are plain characters), and
// no shell is ever involved.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The longest command line Run takes, in characters as its box counts them.
// The line becomes the arguments of one program, and Linux passes none
// longer than 131072 bytes, its closing NUL included (MAX_ARG_STRLEN): a
// line of plain letters this long still fits in one word. A box holding
// millions of characters would keep the dock busy for seconds at each redraw.
inline constexpr std::size_t kMaxCommandLine = 131071;

std::vector<std::string> SplitCommandLine(std::string_view text);

// WORD written so that SplitCommandLine gives it back as one whole word:
// quoted exactly when it is empty or holds a blank, tab or double quote,
// with inner quotes doubled.
std::string QuoteCommandLineWord(std::string_view word);

} // namespace platform
