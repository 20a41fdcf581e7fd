/*
 * Splitting is a single pass that gathers one word at a time while tracking whether it is inside
 * quotes; quoting a word is the inverse, and neither keeps anything between calls.
 */
#include "platform/shell/command_line.h"

namespace platform {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        // Without this check, trailing blanks would add an empty word.
        if (i == text.size())
            break;
        std::string word;
        // Quotes switch this state in mid-word rather than bounding the word, so a"b c"d gives the
        // one word ab cd.
        bool quoted = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                // Inside quotes a doubled quote stands for one quote.
                if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    word += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
            } else if (!quoted && IsSeparator(c)) {
                break;
            } else {
                word += c;
            }
        }
        // An empty word arrives here only from quotes, as in "", and is kept as an empty argument.
        words.push_back(std::move(word));
    }
    return words;
}

std::string QuoteCommandLineWord(std::string_view word) {
    if (!word.empty() && word.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(word);
    std::string quoted = "\"";
    for (const char c : word) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

} // namespace platform
