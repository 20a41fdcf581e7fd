// The parameter text of a drop from any uri-list after any stored
// parameters: it begins with the parameters whole, stays within its limit,
// and splits back into the parameters' words followed by the dropped names,
// each whole and in order, as many as fit.

#include "launch/dropped_files.h"
#include "platform/drop/drop.h"
#include "platform/shell/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    // Stored parameters without quotes, so that none of them is left open
    // to swallow the names.
    std::string stored(input.substr(0, end));
    stored.erase(std::remove(stored.begin(), stored.end(), '"'), stored.end());
    const std::vector<std::string> names = platform::LocalFilesOfUriList(
        end == std::string_view::npos ? std::string_view() : input.substr(end + 1));

    const std::string text = launch::DropParameters(stored, names);
    if (text.compare(0, stored.size(), stored) != 0)
        std::abort();
    if (text.size() > launch::kMaxDropParams && text != stored)
        std::abort();

    std::vector<std::string> words = platform::SplitCommandLine(text);
    const std::vector<std::string> storedWords = platform::SplitCommandLine(stored);
    if (words.size() < storedWords.size() ||
        !std::equal(storedWords.begin(), storedWords.end(), words.begin()))
        std::abort();
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(storedWords.size()));
    if (words.size() > names.size() || !std::equal(words.begin(), words.end(), names.begin()))
        std::abort();
    // The first name left out is one that would not have fitted.
    if (words.size() < names.size() &&
        text.size() + 1 + platform::QuoteCommandLineWord(names[words.size()]).size() <=
            launch::kMaxDropParams)
        std::abort();
    return 0;
}
