/*
 * Turns a text/uri-list into local paths and keeps dropped files behind a handle that is queried
 * by index. Each URL passes scheme, host and escape checks, and one that fails is skipped without
 * stopping the rest. MakeDrop allocates the handle, the queries only read it, and DragFinish ends
 * its life.
 */
#include "platform/drop/drop.h"

#include <optional>

namespace platform {

struct DropData {
    std::vector<std::string> files;
    DropPoint point;
    bool inClientArea = false;
};

namespace {

std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Works on bytes, so "%C3%A9" yields two; one bad escape rejects the whole text.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must lie inside the text: "a%4" has i = 1 and size 3, so it fails here.
        if (i + 2 >= text.size())
            return std::nullopt;
        auto high = HexValue(text[i + 1]);
        auto low = HexValue(text[i + 2]);
        if (!high || !low)
            return std::nullopt;
        bytes += static_cast<char>(*high * 16 + *low);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return bytes;
}

// The path of one file URL of this machine, or nothing.
std::optional<std::string> LocalPath(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = uri[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i])
            return std::nullopt;
    }
    std::string_view rest = uri.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    std::string_view path = rest.substr(slash);
    // Cut before decoding, so an escaped "%3F" stays in the file name while a bare "?" ends the
    // path.
    path = path.substr(0, path.find_first_of("?#"));
    auto decoded = PercentDecode(path);
    // A decoded NUL would end the path early wherever it is used as a C string.
    if (!decoded || decoded->find('\0') != std::string::npos)
        return std::nullopt;
    return decoded;
}

} // namespace

std::vector<std::string> LocalFilesOfUriList(std::string_view uriList) {
    std::vector<std::string> files;
    while (!uriList.empty()) {
        const std::size_t end = uriList.find('\n');
        std::string_view line = uriList.substr(0, end);
        uriList = end == std::string_view::npos ? std::string_view() : uriList.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (auto path = LocalPath(line))
            files.push_back(std::move(*path));
    }
    return files;
}

HDROP MakeDrop(std::vector<std::string> files, DropPoint point, bool inClientArea) {
    return new DropData{std::move(files), point, inClientArea};
}

bool DragQueryPoint(HDROP drop, DropPoint& point) {
    if (!drop)
        return false;
    // Stored even when the drop missed the client area and the result is false.
    point = drop->point;
    return drop->inClientArea;
}

unsigned DragQueryFile(HDROP drop, unsigned index, std::string* name) {
    if (!drop)
        return 0;
    // Must precede the range check, which would take this index for one past the last file.
    if (index == kDragQueryCount)
        return static_cast<unsigned>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    if (name)
        *name = drop->files[index];
    return static_cast<unsigned>(drop->files[index].size());
}

void DragFinish(HDROP drop) {
    delete drop;
}

} // namespace platform
