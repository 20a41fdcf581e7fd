#include "config/item_line.h"

#include <cstdint>
#include <optional>

namespace config {
namespace {

constexpr char kSeparator = ',';
constexpr char kLineEnd = '~';
constexpr char kQuote = '"';

// A text in double quotes at the start of S: the text with its doubled
// quotes undone, and where its closing quote stands.
struct QuotedText {
    std::string text;
    std::size_t closeAt;
};

// Nothing when S opens a quote it never closes.
std::optional<QuotedText> ReadQuoted(std::string_view s) {
    std::string text;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != kQuote) {
            text += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == kQuote) {
            text += kQuote;
            ++i;
        } else {
            return QuotedText{std::move(text), i};
        }
    }
    return std::nullopt;
}

// Whether TEXT, written as it stands, would not read back as itself: it
// holds a separator, or it opens a quote that the reader would close in a
// later field, or it is itself such a text in quotes. A text like
// "my file" -x closes its quote inside and stays as it is. Each level of
// nesting needs twice the quotes of the one inside, so the depth stays small.
bool NeedsQuotes(std::string_view text) {
    if (text.find(kSeparator) != std::string_view::npos)
        return true;
    if (text.empty() || text.front() != kQuote)
        return false;
    const std::optional<QuotedText> quoted = ReadQuoted(text);
    if (!quoted)
        return true;
    return quoted->closeAt == text.size() - 1 && NeedsQuotes(quoted->text);
}

void AppendText(std::string& line, std::string_view text) {
    if (!NeedsQuotes(text)) {
        line += text;
        return;
    }
    line += kQuote;
    for (char c : text) {
        if (c == kQuote)
            line += kQuote;
        line += c;
    }
    line += kQuote;
}

// Walks a line field by field. Once a field runs to the end of the line
// (no separator left), the fields after it are missing.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : m_rest(line) {}

    // Up to the next separator.
    std::optional<std::string_view> NextPlain() {
        if (!m_present)
            return std::nullopt;
        const std::size_t comma = m_rest.find(kSeparator);
        const std::string_view field = m_rest.substr(0, comma);
        if (comma == std::string_view::npos) {
            m_present = false;
        } else {
            m_rest.remove_prefix(comma + 1);
        }
        return field;
    }

    // A text field: in quotes exactly when it opens with a quote, the
    // quoted text closes directly before a separator and is one the writer
    // quotes; otherwise up to the next separator.
    std::optional<std::string> NextText() {
        if (m_present && !m_rest.empty() && m_rest.front() == kQuote) {
            std::optional<QuotedText> quoted = ReadQuoted(m_rest);
            if (quoted && quoted->closeAt + 1 < m_rest.size() &&
                m_rest[quoted->closeAt + 1] == kSeparator && NeedsQuotes(quoted->text)) {
                m_rest.remove_prefix(quoted->closeAt + 2);
                return std::move(quoted->text);
            }
        }
        if (const std::optional<std::string_view> field = NextPlain())
            return std::string(*field);
        return std::nullopt;
    }

    // The last field: up to the first "~" after the seventh separator, so a
    // "~" inside a text does not end the line early.
    std::optional<std::string_view> NextLast() {
        if (!m_present)
            return std::nullopt;
        m_present = false;
        return m_rest.substr(0, m_rest.find(kLineEnd));
    }

private:
    std::string_view m_rest;
    bool m_present = true;
};

// Leading blanks and tabs, an optional sign, then digits up to the first
// other character; no digits is 0. Larger values wrap to 16 bits.
std::int16_t ToInt16(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::uint16_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
    if (negative)
        value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

std::int16_t IntOr(std::optional<std::string_view> field, std::int16_t fallback) {
    return field ? ToInt16(*field) : fallback;
}

} // namespace

std::string ItemKey(int n) {
    return "Item #" + std::to_string(n + 1);
}

std::string FormatItemLine(const CDockItem& item) {
    std::string line;
    AppendText(line, item.m_strIconFile);
    line += kSeparator;
    line += std::to_string(item.m_nIconIndex);
    line += kSeparator;
    for (const std::string* text :
         {&item.m_strProgram, &item.m_strParams, &item.m_strWorkDir, &item.m_strSound}) {
        AppendText(line, *text);
        line += kSeparator;
    }
    line += std::to_string(item.m_bPromptParams);
    line += kSeparator;
    line += std::to_string(item.m_nShowCmd);
    line += kLineEnd;
    return line;
}

void ParseItemLine(std::string_view line, CDockItem& item) {
    // A field the line does not reach keeps the empty item's value.
    static const CDockItem kEmpty;
    FieldReader reader(line);
    item.m_strIconFile = reader.NextText().value_or(std::string{});
    item.m_nIconIndex = IntOr(reader.NextPlain(), kEmpty.m_nIconIndex);
    for (std::string* text :
         {&item.m_strProgram, &item.m_strParams, &item.m_strWorkDir, &item.m_strSound}) {
        *text = reader.NextText().value_or(std::string{});
    }
    item.m_bPromptParams = IntOr(reader.NextPlain(), kEmpty.m_bPromptParams);
    item.m_nShowCmd = IntOr(reader.NextLast(), kEmpty.m_nShowCmd);
}

} // namespace config
