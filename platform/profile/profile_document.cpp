/*
 * Keeps a profile as its raw bytes plus a table of line offsets, so that an edit touches just the
 * bytes it concerns and leaves spacing, order and unknown lines as they were. Split builds the
 * table through Classify, and lookups go from FindSection to FindKey over it. Edits find their
 * place the same way and end in Splice, which changes the bytes and splits again. Views, line
 * references and indices taken earlier are stale after that.
 */
#include "platform/profile/profile_document.h"

#include "platform/profile/profile_values.h"
#include "platform/text/ascii_case.h"

namespace platform {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool HoldsLineBreakOrNul(std::string_view text) {
    // The length is given because the set holds a NUL, at which a plain literal would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsProfileBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

} // namespace

ProfileDocument::ProfileDocument(std::string bytes) : m_bytes(std::move(bytes)) {
    Split();
}

std::string_view ProfileDocument::View(Span span) const {
    return std::string_view(m_bytes).substr(span.begin, span.size);
}

// PART must be a view into m_bytes. Offsets are kept instead of pointers, so they still hold when
// the document is moved or copied.
ProfileDocument::Span ProfileDocument::SpanOf(std::string_view part) const {
    return {static_cast<std::size_t>(part.data() - m_bytes.data()), part.size()};
}

void ProfileDocument::Split() {
    m_lines.clear();
    // A byte-order mark stays in the file but belongs to no line, so a header
    // on the first line of a file saved with one is still a header.
    m_start = std::string_view(m_bytes).starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    std::size_t pos = m_start;
    while (pos < m_bytes.size()) {
        // CR LF, a lone CR and a lone LF each end a line. "a=1\r\nb" gives begin, end and next of
        // 0, 3, 5 and then 5, 6, 6; next equal to end marks a last line without an ending, which
        // the edits test for.
        std::size_t end = m_bytes.find_first_of("\r\n", pos);
        std::size_t next;
        if (end == std::string::npos)
            end = next = m_bytes.size();
        else if (m_bytes[end] == '\r' && end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n')
            next = end + 2;
        else
            next = end + 1;
        m_lines.push_back(Classify(pos, end, next));
        pos = next;
    }
}

ProfileDocument::Line ProfileDocument::Classify(std::size_t begin, std::size_t end,
                                                std::size_t next) const {
    Line line;
    line.begin = begin;
    line.end = end;
    line.next = next;
    std::string_view text = TrimProfileBlanks(std::string_view(m_bytes).substr(begin, end - begin));
    if (text.empty())
        return line;
    // The last bracket closes the name and what follows it is ignored: "[a]b] x" names the section
    // "a]b". A line that opens a bracket and never closes it is taken as an entry.
    if (std::size_t close = text.rfind(']');
        text.front() == '[' && close != std::string_view::npos) {
        line.kind = Kind::kHeader;
        line.name = SpanOf(TrimProfileBlanks(text.substr(1, close - 1)));
        return line;
    }
    line.kind = Kind::kEntry;
    // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c". Without one the
    // whole text is the name. There is no kind for comments: a line beginning with ";" is an entry
    // too.
    std::size_t equals = text.find('=');
    line.hasValue = equals != std::string_view::npos;
    line.name = SpanOf(TrimProfileBlanks(text.substr(0, equals)));
    if (line.hasValue)
        line.value = SpanOf(TrimProfileBlanks(text.substr(equals + 1)));
    return line;
}

// The first header that matches wins, and a later section of the same name is not looked at. The
// result runs from the header's index up to, not including, the next header; lines before the
// first header belong to no section.
std::optional<ProfileDocument::Section>
ProfileDocument::FindSection(std::string_view section) const {
    section = TrimProfileBlanks(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Kind::kHeader || !EqualIgnoringCase(View(m_lines[i].name), section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != Kind::kHeader)
            ++end;
        return Section{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindKey(const Section& section,
                                                    std::string_view key) const {
    key = TrimProfileBlanks(key);
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::kEntry && EqualIgnoringCase(View(line.name), key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) const {
    std::optional<Section> found = FindSection(section);
    if (!found)
        return std::nullopt;
    std::optional<std::size_t> line = FindKey(*found, key);
    // A key standing without "=" reads as missing here, yet FindKey still finds it, so SetValue
    // rewrites that line instead of adding a second one.
    if (!line || !m_lines[*line].hasValue)
        return std::nullopt;
    return View(m_lines[*line].value);
}

// The first line decides for the whole file; an empty file or a single unterminated line gives LF.
std::string_view ProfileDocument::LineEnding() const {
    for (const Line& line : m_lines) {
        if (line.next == line.end)
            break;
        if (line.next - line.end == 2)
            return "\r\n";
        return m_bytes[line.end] == '\r' ? "\r" : "\n";
    }
    return "\n";
}

// REPLACEMENT must not point into m_bytes, which is being changed; callers build it in a string of
// their own.
void ProfileDocument::Splice(std::size_t begin, std::size_t end, std::string_view replacement) {
    m_bytes.replace(begin, end - begin, replacement);
    Split();
}

bool ProfileDocument::SetValue(std::string_view section, std::string_view key,
                               std::string_view value) {
    section = TrimProfileBlanks(section);
    key = TrimProfileBlanks(key);
    // Leading blanks of a value would be lost on the next read anyway.
    value = TrimLeadingBlanks(value);
    const std::string eol(LineEnding());
    std::optional<Section> found = FindSection(section);
    if (!found) {
        // An unterminated last line is ended first, or the header would join it: "x=1" becomes
        // "x=1\n[s]\nk=v\n".
        std::string text;
        if (!m_lines.empty() && m_lines.back().next == m_lines.back().end)
            text += eol;
        text.append("[").append(section).append("]").append(eol);
        text.append(key).append("=").append(value).append(eol);
        Splice(m_bytes.size(), m_bytes.size(), text);
        return true;
    }
    if (std::optional<std::size_t> index = FindKey(*found, key)) {
        const Line& line = m_lines[*index];
        // The stored value is trimmed at both ends, VALUE just at the front, so "v " does not
        // match here even when already written. The comparison of the whole line below catches
        // that case and spares a needless write.
        if (line.hasValue && View(line.value) == value)
            return false;
        // The key keeps the spelling it has in the file, whatever letter case the caller used.
        std::string text(View(line.name));
        text.append("=").append(value);
        if (std::string_view(m_bytes).substr(line.begin, line.end - line.begin) == text)
            return false;
        // Every line written ends, the file's unterminated last one too.
        if (line.next == line.end)
            text += eol;
        Splice(line.begin, line.end, text);
        return true;
    }
    // The new key goes after the section's last entry, or right under the header when there is
    // none, so blank lines before the next section stay where they are.
    std::size_t last = found->header;
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        if (m_lines[i].kind == Kind::kEntry)
            last = i;
    }
    const Line& after = m_lines[last];
    std::string text;
    // In a file of mixed line endings the new line ends as the one before it,
    // so that its ending cannot join the next line's into one CR LF.
    std::string_view ending = eol;
    if (after.next == after.end)
        text += eol; // the file's unterminated last line is ended first
    else
        ending = std::string_view(m_bytes).substr(after.end, after.next - after.end);
    text.append(key).append("=").append(value).append(ending);
    Splice(after.next, after.next, text);
    return true;
}

bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
    std::optional<Section> found = FindSection(section);
    if (!found)
        return false;
    std::optional<std::size_t> index = FindKey(*found, key);
    if (!index)
        return false;
    // The line goes with its ending. Only the first match is deleted, so a later duplicate of the
    // key in the section is what Find returns next.
    Splice(m_lines[*index].begin, m_lines[*index].next, {});
    return true;
}

bool ProfileDocument::DeleteSection(std::string_view section) {
    std::optional<Section> found = FindSection(section);
    if (!found)
        return false;
    // Everything up to the next header goes, blank lines and comments included.
    std::size_t end = found->end < m_lines.size() ? m_lines[found->end].begin : m_bytes.size();
    Splice(m_lines[found->header].begin, end, {});
    return true;
}

bool IsWritableSectionName(std::string_view section) {
    return !HoldsLineBreakOrNul(section);
}

// A key with "=" would be split too early on reading, and a leading "[" can turn the entry into a
// header: "[x" set to "a]" would read back as section "x=a".
bool IsWritableKeyName(std::string_view key) {
    return !HoldsLineBreakOrNul(key) && key.find('=') == std::string_view::npos &&
           !TrimProfileBlanks(key).starts_with('[');
}

bool IsWritableValue(std::string_view value) {
    return !HoldsLineBreakOrNul(value);
}

} // namespace platform
