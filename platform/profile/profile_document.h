#pragma once
// ProfileDocument: the bytes of one initialisation file, split into lines and
// classified (section header, entry, anything else), with the lookups and the
// in-place edits of the profile calls. It does no I/O and imposes no encoding;
// IniProfile reads and replaces the file around it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument final {
public:
    explicit ProfileDocument(std::string bytes = {});

    const std::string& Bytes() const { return m_bytes; }

    // The value of KEY in the first section named SECTION, as it stands after
    // the first "=" of its line (trimmed, quotes kept); nothing when the
    // section or key is missing or the key's first entry has no "=". Names
    // match without regard to ASCII case, after trimming the caller's names.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // The edits of WritePrivateProfileString, on the same first entry that
    // Find reads. Each returns whether the bytes changed; lines it does not
    // rewrite stay byte for byte, and every line it writes ends with the
    // file's line ending. The caller checks the names and the value with the
    // IsWritable functions below first.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    // The file's line ending: its first one, LF for a file that has none yet
    // (a file of lone CRs keeps lone CRs). A key added after a line that has
    // an ending of its own takes that one.
    std::string_view LineEnding() const;

private:
    enum class Kind { kBlank, kHeader, kEntry };
    // Offsets into m_bytes, so that copies and moves of the document stay valid.
    struct Span {
        std::size_t begin = 0;
        std::size_t size = 0;
    };
    struct Line {
        std::size_t begin = 0; // first byte of the line
        std::size_t end = 0;   // first byte of its line ending
        std::size_t next = 0;  // first byte of the next line
        Kind kind = Kind::kBlank;
        Span name;             // section name or entry name, trimmed
        bool hasValue = false; // an entry with "="
        Span value;            // after the first "=", trimmed
    };
    struct Section {
        std::size_t header; // index of the header line
        std::size_t end;    // index of the next header line, or the line count
    };

    std::string_view View(Span span) const;
    Span SpanOf(std::string_view part) const;
    void Split();
    Line Classify(std::size_t begin, std::size_t end, std::size_t next) const;
    std::optional<Section> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Section& section, std::string_view key) const;
    void Splice(std::size_t begin, std::size_t end, std::string_view replacement);

    std::string m_bytes;
    std::size_t m_start = 0; // after a UTF-8 byte-order mark, which belongs to no line
    std::vector<Line> m_lines;
};

// Names and values that keep the line structure: no CR, LF or NUL anywhere;
// a key also holds no "=" and does not begin with "[", since either would read
// back as another key or as a section header.
bool IsWritableSectionName(std::string_view section);
bool IsWritableKeyName(std::string_view key);
bool IsWritableValue(std::string_view value);

} // namespace platform
