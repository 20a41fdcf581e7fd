// The splitting rule on any text: never a crash, and quoting every word it
// gives and splitting again gives the same words back.

#include "platform/shell/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = platform::SplitCommandLine(text);
    std::string line;
    for (const std::string& word : words) {
        line += platform::QuoteCommandLineWord(word);
        line += ' ';
    }
    if (platform::SplitCommandLine(line) != words)
        std::abort();
    return 0;
}
