/*
 * Finds the icon that an installed application's desktop entry gives a program. A question first
 * tries the entry named after the program, or after the file its link leads to, and accepts it
 * only if its Exec resolves to the same file. Failing that, it looks in an index built by walking
 * the applications folders and parsing their entries the same way. The index is kept between
 * questions and rebuilt when the folder list or a folder's modification time differs, so asking
 * can replace m_index.
 */
#include "platform/icons/icon_desktop_entry.h"

#include "platform/windows_dir/file_resolver.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

// Entries are small; a bigger file is no entry worth reading.
constexpr std::uint64_t kMaxEntrySize = 256 * 1024;
// Bounds on the scan of the applications folders.
constexpr std::size_t kMaxEntriesScanned = 20000;
// The applications folder is depth 0. A folder at depth 3 is still read, but its subfolders are
// not entered.
constexpr int kMaxFolderDepth = 3;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// An unknown escape loses its backslash and keeps the character, so a doubled backslash becomes
// one. A single backslash at the very end stays, as nothing follows it to escape.
std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += value[i];
            break;
        }
    }
    return out;
}

// Device and inode together identify a file whatever path leads to it. The defaulted comparison
// also gives the order that std::map needs of its key.
struct FileId {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FileId&) const = default;
};

// stat follows links, so a link and its target give the same identity; a dangling link gives
// nothing.
std::optional<FileId> IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

struct StartedProgram {
    FileId program;
    std::string icon;
};

// A folder that cannot be examined gets the zero stamp: it compares equal while it stays missing
// and differs once it appears, which renews the index.
timespec ChangeStampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return st.st_mtim;
}

bool SameFolder(const std::pair<std::string, timespec>& a,
                const std::pair<std::string, timespec>& b) {
    return a.first == b.first && a.second.tv_sec == b.second.tv_sec &&
           a.second.tv_nsec == b.second.tv_nsec;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Calls visit on each desktop entry below DIR, in name order, until it
// returns a value or the scan budget is spent.
template <typename Visit>
std::optional<std::string> ScanEntries(const std::string& dir, int depth, std::size_t& budget,
                                       Visit& visit) {
    DIR* handle = ::opendir(dir.c_str());
    if (!handle)
        return std::nullopt;
    // The names are collected and the handle closed before any recursion, so nested folders do not
    // keep handles open. Sorting makes the result independent of the order readdir delivers.
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(handle)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(handle);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The budget is shared by reference with the recursion and the caller's other folders.
        // Every name costs one, including subfolders and files that are no entries.
        if (budget == 0)
            return std::nullopt;
        --budget;
        std::string path = dir + "/" + name;
        if (EndsWith(name, ".desktop")) {
            if (auto found = visit(path))
                return found;
        } else if (depth < kMaxFolderDepth) {
            // lstat does not follow links, so a linked folder is not entered and a link back to a
            // parent cannot cause a loop.
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                if (auto found = ScanEntries(path, depth + 1, budget, visit))
                    return found;
        }
    }
    return std::nullopt;
}

// The program that the entry at ENTRY_PATH starts and the icon it gives
// it; nothing for a hidden entry, or one without an icon or a program.
std::optional<StartedProgram> ReadStartedProgram(const std::string& entryPath) {
    auto source = FileByteSource::Open(entryPath);
    if (!source)
        return std::nullopt;
    auto keys = ReadDesktopEntryKeys(*source);
    if (!keys || keys->hidden || keys->icon.empty())
        return std::nullopt;
    std::string program = ExecProgram(keys->exec);
    if (program.empty())
        return std::nullopt;
    // A program with a slash is taken as a path; a bare name such as "gimp" is looked up first.
    // Either must lead to an existing file, or the entry counts as starting nothing.
    std::optional<std::string> programPath =
        program.find('/') != std::string::npos ? std::optional(program) : FindOnPath(program);
    auto id = programPath ? IdOf(*programPath) : std::nullopt;
    if (!id)
        return std::nullopt;
    return StartedProgram{*id, std::move(keys->icon)};
}

} // namespace

std::optional<DesktopEntryKeys> ReadDesktopEntryKeys(const ByteSource& source) {
    const std::optional<std::string> text = ReadWhole(source, kMaxEntrySize);
    if (!text)
        return std::nullopt;
    std::string_view rest = *text;
    // A UTF-8 byte order mark would otherwise stand before the "[" and make the first line fail as
    // a group header.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    DesktopEntryKeys keys;
    bool inGroup = false;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        // The last line may lack a newline; then the whole rest is consumed, which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (inGroup)
                break; // the [Desktop Entry] group is over
            if (line != "[Desktop Entry]")
                return std::nullopt;
            inGroup = true;
            continue;
        }
        if (!inGroup)
            return std::nullopt;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = Trim(line.substr(0, equals));
        // Only the first "=" splits, so "Exec=env A=b" keeps "env A=b". Trimming comes before
        // unescaping so that a blank written as \s at either end survives.
        std::string value = Unescape(Trim(line.substr(equals + 1)));
        // Keys match exactly, so "Icon[de]" is passed over. When a key is repeated in the group,
        // the last value wins.
        if (key == "Icon")
            keys.icon = value;
        else if (key == "Exec")
            keys.exec = value;
        else if (key == "Hidden")
            keys.hidden = value == "true";
    }
    // Reached without a group when the text is empty or holds only blank lines and comments.
    if (!inGroup)
        return std::nullopt;
    return keys;
}

// Quotes toggle a state and are dropped, and a backslash escapes only inside them: "/opt/My
// App/run" in quotes followed by %U gives /opt/My App/run. The first blank outside quotes ends the
// word. An empty value gives an empty word, which ReadStartedProgram rejects.
std::string ExecProgram(std::string_view exec) {
    exec = Trim(exec);
    std::string word;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            break;
        } else {
            word += c;
        }
    }
    return word;
}

struct DesktopEntries::Index {
    // The applications folders and their change stamps when it was made.
    std::vector<std::pair<std::string, timespec>> folders;
    std::map<FileId, std::string> iconByProgram;
};

// Constructor and destructor are defined here, after Index, because unique_ptr needs the complete
// type to delete it.
DesktopEntries::DesktopEntries() = default;
DesktopEntries::~DesktopEntries() = default;

std::optional<std::string> DesktopEntries::ProgramEntryIcon(const std::string& path) {
    auto target = IdOf(path);
    if (!target)
        return std::nullopt;
    // Without a slash rfind returns npos, and adding one wraps to 0, so the whole path is the
    // name.
    std::vector<std::string> names{path.substr(path.rfind('/') + 1)};
    // A link (x-terminal-emulator) also answers to its target's name.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            if (std::string name = resolved.substr(resolved.rfind('/') + 1); name != names.front())
                names.push_back(name);
        }
    // Sharing the name is not enough: an entry that starts another file is passed over and the
    // search goes on to the index.
    for (const std::string& name : names)
        if (auto entry = FindDesktopEntry(name))
            if (auto started = ReadStartedProgram(*entry); started && started->program == *target)
                return started->icon;
    const Index& index = CurrentIndex();
    if (auto found = index.iconByProgram.find(*target); found != index.iconByProgram.end())
        return found->second;
    return std::nullopt;
}

const DesktopEntries::Index& DesktopEntries::CurrentIndex() {
    std::vector<std::pair<std::string, timespec>> folders;
    for (const std::string& dir : XdgDataDirectories())
        folders.emplace_back(dir + "/applications", ChangeStampOf(dir + "/applications"));
    // The comparison goes pair by pair, so a changed order of the data directories also renews the
    // index, as order decides which entry wins.
    if (m_index && std::ranges::equal(m_index->folders, folders, SameFolder))
        return *m_index;
    // The stamps were taken before the scan, so a folder modified while it is being scanned can
    // show a different stamp at the next question.
    m_index = std::make_unique<Index>(Index{folders, {}});
    // A desktop ID names one entry: the first folder's hides the others'.
    std::set<std::string> seenIds;
    std::size_t budget = kMaxEntriesScanned;
    for (const auto& entry : folders) {
        // Not a structured binding: clang before 16 cannot capture one.
        const std::string& folder = entry.first;
        auto visit = [&](const std::string& entryPath) -> std::optional<std::string> {
            // The ID is the path below the applications folder with slashes made dashes:
            // "kde/okular.desktop" becomes "kde-okular.desktop".
            std::string id = entryPath.substr(folder.size() + 1);
            std::ranges::replace(id, '/', '-');
            // The ID is claimed before the entry is read, so a hidden or unusable entry in an
            // earlier folder still masks a later one of the same ID.
            if (!seenIds.insert(id).second)
                return std::nullopt;
            // emplace leaves an existing element alone, so the first entry that starts a program
            // decides its icon. The visitor returns nothing in either case, which keeps the scan
            // going.
            if (auto started = ReadStartedProgram(entryPath))
                m_index->iconByProgram.emplace(started->program, started->icon);
            return std::nullopt;
        };
        ScanEntries(folder, 0, budget, visit);
    }
    return *m_index;
}

} // namespace platform
