// Item lines come from a file anyone can edit: any bytes must read into a
// usable item, and writing that item must read back as the same item. Texts
// cut from the input at newlines must survive writing and reading too.

#include "config/item_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool SameFields(const CDockItem& a, const CDockItem& b) {
    return a.m_strIconFile == b.m_strIconFile && a.m_nIconIndex == b.m_nIconIndex &&
           a.m_strProgram == b.m_strProgram && a.m_strParams == b.m_strParams &&
           a.m_strWorkDir == b.m_strWorkDir && a.m_bPromptParams == b.m_bPromptParams &&
           a.m_nShowCmd == b.m_nShowCmd && a.m_strSound == b.m_strSound;
}

void CheckRoundTrip(const CDockItem& item) {
    const std::string line = config::FormatItemLine(item);
    CDockItem again;
    config::ParseItemLine(line, again);
    if (!SameFields(item, again) || config::FormatItemLine(again) != line)
        std::abort();
}

// An item whose five texts are the input's first newline-separated pieces.
CDockItem ItemFromPieces(std::string_view input) {
    CDockItem item;
    std::string* texts[] = {&item.m_strIconFile, &item.m_strProgram, &item.m_strParams,
                            &item.m_strWorkDir, &item.m_strSound};
    for (std::string* text : texts) {
        const std::size_t end = input.find('\n');
        *text = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    return item;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CDockItem parsed;
    config::ParseItemLine(input, parsed);
    CheckRoundTrip(parsed);
    CheckRoundTrip(ItemFromPieces(input));
    return 0;
}
