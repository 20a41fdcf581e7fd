/*
 * Turns an icon name and a wanted pixel size into the path of an image file. Find goes through a
 * chain of themes that starts with the chosen one, and ThemeAt loads each on first need, appending
 * its parents to the chain. For each search path a theme keeps either the bytes of GTK's cache or
 * the result of walking the folder; Entries answers from either in the same form, and Find ranks
 * the answers by folder size. Loaded themes stay in memory, so later changes on disk go unnoticed.
 * Find alters this state without a lock, so calls on one object must not overlap.
 */
#include "platform/icons/icon_theme_lookup.h"

#include "platform/icons/icon_theme.h"
#include "platform/icons/key_file.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <map>
#include <sys/stat.h>
#include <unordered_map>

namespace platform {

namespace {

// Inheritance chains are short; a longer one loops.
constexpr std::size_t kMaxThemes = 16;
// The files icon themes hold, in the order a folder's files are preferred.
constexpr std::string_view kExtensions[] = {".png", ".svg", ".svgz", ".xpm"};
// Theme folders are "48x48/apps" and the like; deeper ones are not looked in.
constexpr int kMaxFolderDepth = 3;
// A cache bigger than this is no cache of icons.
constexpr std::uint64_t kMaxCacheSize = 64u << 20;

// Takes plain digits only: "048" gives 48, while an empty text, "-1" or "1234567" gives FALLBACK.
// The limit of six digits keeps the sum below within an int.
int Number(std::string_view text, int fallback) {
    int value = 0;
    if (text.empty() || text.size() > 6 ||
        !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

enum class DirType { kFixed, kScalable, kThreshold };

// One folder of a theme as its index.theme describes it, sizes in pixels.
struct ThemeDir {
    std::string path;
    DirType type = DirType::kThreshold;
    int size = 0, minSize = 0, maxSize = 0, threshold = 2;

    // A threshold folder of size 48 with threshold 2 takes sides 46 to 50; a fixed one takes 48
    // alone.
    bool Matches(int side) const {
        switch (type) {
        case DirType::kFixed:
            return side == size;
        case DirType::kScalable:
            return minSize <= side && side <= maxSize;
        case DirType::kThreshold:
            return size - threshold <= side && side <= size + threshold;
        }
        return false;
    }
    // How many pixels SIDE lies outside the folder's range, 0 within it. For side 32 a fixed
    // folder of 48 gives 16, and a scalable one from 64 to 256 gives 32.
    int Distance(int side) const {
        const int low = type == DirType::kFixed      ? size
                        : type == DirType::kScalable ? minSize
                                                     : size - threshold;
        const int high = type == DirType::kFixed      ? size
                         : type == DirType::kScalable ? maxSize
                                                      : size + threshold;
        return side < low ? low - side : side > high ? side - high : 0;
    }
};

struct ThemeIndex {
    std::vector<std::string> inherits;
    // Kept in the order of the Directories key, which Find uses to break ties.
    std::vector<ThemeDir> dirs;
};

// The keys of index.theme that finding icons needs, as views into its text.
struct GroupKeys {
    std::string_view inherits, directories, size, minSize, maxSize, threshold, type, scale;
};

ThemeIndex ParseThemeIndex(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view GroupKeys::*> kKeys[] = {
        {"Inherits", &GroupKeys::inherits}, {"Directories", &GroupKeys::directories},
        {"Size", &GroupKeys::size},         {"MinSize", &GroupKeys::minSize},
        {"MaxSize", &GroupKeys::maxSize},   {"Threshold", &GroupKeys::threshold},
        {"Type", &GroupKeys::type},         {"Scale", &GroupKeys::scale},
    };
    // Keys and values point into TEXT, so this map must not outlive it; what goes into the
    // returned index is copied into strings.
    std::unordered_map<std::string_view, GroupKeys> groups;
    std::string_view group;
    ForEachLine(text, [&](std::string_view line) {
        if (line.starts_with('[') && line.ends_with(']')) {
            group = line.substr(1, line.size() - 2);
        } else if (auto pair = KeyValue(line)) {
            // A key given twice in a group keeps its last value, and keys not in the table are
            // dropped.
            for (auto [key, member] : kKeys)
                if (pair->first == key)
                    groups[group].*member = pair->second;
        }
    });
    ThemeIndex index;
    // The subscript creates an empty group when the header is missing, which then yields no
    // parents and no folders.
    const GroupKeys& head = groups["Icon Theme"];
    index.inherits = SplitList(head.inherits, ',');
    for (const std::string& path : SplitList(head.directories, ',')) {
        auto found = groups.find(path);
        if (found == groups.end())
            continue;
        const GroupKeys& keys = found->second;
        // Sizes are multiplied by the scale to give real pixels. With Size=16, Scale=2 and no
        // Threshold, the size is 32 and the threshold 4, so the folder matches sides 28 to 36.
        const int scale = std::max(1, Number(keys.scale, 1));
        ThemeDir dir;
        dir.path = path;
        dir.size = Number(keys.size, 0) * scale;
        // A folder with a missing, malformed or zero size cannot be ranked and is left out.
        if (dir.size <= 0)
            continue;
        dir.minSize = Number(keys.minSize, dir.size / scale) * scale;
        dir.maxSize = Number(keys.maxSize, dir.size / scale) * scale;
        dir.threshold = Number(keys.threshold, 2) * scale;
        // A missing or unknown type counts as a threshold folder.
        dir.type = keys.type == "Fixed"      ? DirType::kFixed
                   : keys.type == "Scalable" ? DirType::kScalable
                                             : DirType::kThreshold;
        index.dirs.push_back(std::move(dir));
    }
    return index;
}

// Reads two bytes, high byte first, without a bounds check: callers test the range beforehand. The
// casts keep bytes above 0x7F from being sign-extended.
std::uint32_t Big16(std::string_view data, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at]) << 8 |
                                      static_cast<unsigned char>(data[at + 1]));
}

std::uint32_t Big32(std::string_view data, std::size_t at) {
    return Big16(data, at) << 16 | Big16(data, at + 2);
}

// GTK's hash of icon names, over signed characters.
std::uint32_t IconNameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The sign extension turns byte 0xC3 into 0xFFFFFFC3. Without it names with non-ASCII
        // bytes would hash to other buckets than the cache's writer used.
        auto c = static_cast<std::uint32_t>(
            static_cast<std::int32_t>(static_cast<signed char>(name[i])));
        // The shift and subtraction multiply by 31, wrapping at 32 bits: "ab" gives 97 * 31 + 98 =
        // 3105.
        hash = i == 0 ? c : (hash << 5) - hash + c;
    }
    return hash;
}

} // namespace

// Nothing means that the cache is malformed; an empty list means that it is readable but does not
// hold NAME. Offsets in the data are untrusted until checked with fits or text.
std::optional<std::vector<std::pair<std::string, std::string>>>
GtkIconCacheEntries(std::string_view data, std::string_view name) {
    // Compares by subtraction, after making sure AT is within the data, so that a huge offset or
    // size cannot wrap round and pass.
    auto fits = [&](std::uint64_t at, std::uint64_t size) {
        return at <= data.size() && size <= data.size() - at;
    };
    auto text = [&](std::uint32_t at) -> std::optional<std::string_view> {
        if (!fits(at, 0))
            return std::nullopt;
        std::size_t end = data.find('\0', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        return data.substr(at, end - at);
    };
    if (!fits(0, 12) || Big16(data, 0) != 1)
        return std::nullopt;
    const std::uint32_t hashAt = Big32(data, 4), dirsAt = Big32(data, 8);
    if (!fits(hashAt, 4) || !fits(dirsAt, 4))
        return std::nullopt;
    const std::uint32_t buckets = Big32(data, hashAt), dirCount = Big32(data, dirsAt);
    // Zero buckets would make the modulo below divide by zero. The counts are widened to 64 bits
    // because four times a large count would wrap in 32.
    if (buckets == 0 || !fits(hashAt + 4, std::uint64_t{buckets} * 4) ||
        !fits(dirsAt + 4, std::uint64_t{dirCount} * 4))
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> entries;
    // The slot holds the offset of the first record in the bucket's chain, or 0xFFFFFFFF for none.
    // Hash 3105 with 10 buckets picks slot 5, read at hashAt + 24.
    std::uint32_t icon = Big32(data, hashAt + 4 + 4 * (IconNameHash(name) % buckets));
    // Each chain step moves on; a chain longer than the cache loops.
    for (std::size_t steps = 0; icon != 0xFFFFFFFF && steps < data.size() / 12; ++steps) {
        // A record is three offsets of four bytes: the next record, the name and the image list.
        if (!fits(icon, 12))
            return std::nullopt;
        auto iconName = text(Big32(data, icon + 4));
        if (!iconName)
            return std::nullopt;
        if (*iconName == name) {
            const std::uint32_t imagesAt = Big32(data, icon + 8);
            if (!fits(imagesAt, 4))
                return std::nullopt;
            const std::uint32_t images = Big32(data, imagesAt);
            if (!fits(imagesAt + 4, std::uint64_t{images} * 8))
                return std::nullopt;
            // Each image takes eight bytes, of which the folder's index and the flags are read
            // here. Flags of 6 add two entries for the folder, .png and .svg.
            for (std::uint32_t i = 0; i < images; ++i) {
                const std::uint32_t dirIndex = Big16(data, imagesAt + 4 + 8 * i);
                const std::uint32_t flags = Big16(data, imagesAt + 6 + 8 * i);
                if (dirIndex >= dirCount)
                    return std::nullopt;
                auto dir = text(Big32(data, dirsAt + 4 + 4 * dirIndex));
                if (!dir)
                    return std::nullopt;
                // The suffix flags: XPM, SVG, PNG.
                for (auto [flag, extension] : {std::pair{4u, ".png"}, {2u, ".svg"}, {1u, ".xpm"}})
                    if (flags & flag)
                        entries.emplace_back(std::string(*dir), extension);
            }
            return entries;
        }
        icon = Big32(data, icon);
    }
    return entries;
}

// The icons of one theme: its folders as index.theme describes them, and
// for each search path that holds the theme, what lies there.
struct IconThemeLookup::Theme {
    struct Place {
        std::string root;  // <search path>/<theme>
        std::string cache; // a current icon-theme.cache, else empty
        // From icon name to pairs of position in index.dirs and extension; filled only when cache
        // is empty. The transparent comparison lets a string_view be looked up without making a
        // string.
        std::map<std::string, std::vector<std::pair<std::size_t, std::string>>, std::less<>> listed;
    };
    ThemeIndex index;
    // From folder path to its position in index.dirs; a path listed twice keeps the first
    // position.
    std::map<std::string, std::size_t, std::less<>> dirByPath;
    std::vector<Place> places;

    // Notes the icon files below RELATIVE in PLACE's folder that lie in one
    // of the theme's folders. The tree is walked rather than each folder the
    // index names tried, since a user's theme folder holds few of them.
    void List(Place& place, const std::string& relative, int depth) const {
        DIR* handle =
            ::opendir((relative.empty() ? place.root : place.root + "/" + relative).c_str());
        if (!handle)
            return;
        // A folder the index does not name has its files passed over, but its subfolders are still
        // visited: "48x48" may be unknown while "48x48/apps" is known.
        auto known = dirByPath.find(relative);
        std::vector<std::string> folders;
        while (dirent* entry = ::readdir(handle)) {
            std::string_view file = entry->d_name;
            auto extension = std::ranges::find_if(kExtensions, [&](std::string_view e) {
                return file.size() > e.size() && file.ends_with(e);
            });
            if (extension != std::end(kExtensions)) {
                if (known != dirByPath.end())
                    place.listed[std::string(file.substr(0, file.size() - extension->size()))]
                        .emplace_back(known->second, *extension);
            } else if (depth < kMaxFolderDepth && file != "." && file != ".." &&
                       (entry->d_type == DT_DIR || entry->d_type == DT_LNK ||
                        entry->d_type == DT_UNKNOWN)) {
                // Links and entries of unknown type are tried as folders too; if one is not,
                // opendir fails and the call returns at once. The depth limit also ends loops made
                // by links.
                folders.emplace_back(file);
            }
        }
        ::closedir(handle);
        // Recursing only after the handle is closed keeps one directory open at a time, whatever
        // the depth.
        for (const std::string& folder : folders)
            List(place, relative.empty() ? folder : relative + "/" + folder, depth + 1);
    }

    // The (folder, extension) pairs of icon NAME in PLACE.
    std::vector<std::pair<std::size_t, std::string>> Entries(const Place& place,
                                                             std::string_view name) const {
        if (place.cache.empty()) {
            auto found = place.listed.find(name);
            return found == place.listed.end() ? std::vector<std::pair<std::size_t, std::string>>{}
                                               : found->second;
        }
        std::vector<std::pair<std::size_t, std::string>> entries;
        auto cached = GtkIconCacheEntries(place.cache, name);
        // Cached folders that index.theme does not name are dropped, since without a size they
        // cannot be ranked.
        for (const auto& [dir, extension] : cached ? *cached : decltype(cached)::value_type{})
            if (auto known = dirByPath.find(dir); known != dirByPath.end())
                entries.emplace_back(known->second, extension);
        return entries;
    }
};

// Only stores its arguments; the disk is first read when Find needs a theme.
IconThemeLookup::IconThemeLookup(std::string theme, std::vector<std::string> searchPaths,
                                 std::vector<std::string> pixmapPaths)
    : m_searchPaths(std::move(searchPaths)),
      m_pixmapPaths(std::move(pixmapPaths)), m_chain{std::move(theme)} {}

// Defined here because Theme is complete only in this file, and destroying the owned themes needs
// its full definition.
IconThemeLookup::~IconThemeLookup() = default;

// POSITION must be below m_chain.size(). Themes load strictly in chain order, so m_themes[i]
// belongs to m_chain[i].
const IconThemeLookup::Theme& IconThemeLookup::ThemeAt(std::size_t position) {
    while (m_themes.size() <= position) {
        // This refers into m_chain and may dangle once the parents are appended below, so it must
        // not be used after that.
        const std::string& name = m_chain[m_themes.size()];
        auto theme = std::make_unique<Theme>();
        if (auto indexFile = ThemeIndexFile(name, m_searchPaths))
            theme->index = ParseThemeIndex(ReadWholeFile(*indexFile));
        // Has to be filled before List runs, which files icons by these positions.
        for (std::size_t i = 0; i < theme->index.dirs.size(); ++i)
            theme->dirByPath.emplace(theme->index.dirs[i].path, i);
        for (const std::string& base : m_searchPaths) {
            Theme::Place place{base + "/" + name, {}, {}};
            struct stat rootStat {
            }, cacheStat{};
            if (::stat(place.root.c_str(), &rootStat) != 0 || !S_ISDIR(rootStat.st_mode))
                continue;
            const std::string cachePath = place.root + "/icon-theme.cache";
            // GTK's rule: a cache older than its folder is out of date.
            if (::stat(cachePath.c_str(), &cacheStat) == 0 &&
                cacheStat.st_mtime >= rootStat.st_mtime &&
                static_cast<std::uint64_t>(cacheStat.st_size) <= kMaxCacheSize)
                place.cache = ReadWholeFile(cachePath);
            if (place.cache.empty())
                theme->List(place, "", 0);
            theme->places.push_back(std::move(place));
        }
        // Parents go to the end, so a theme's own parents come before its grandparents. Skipping
        // names already present ends cycles: A and B inheriting each other give A, B, hicolor.
        for (const std::string& parent : theme->index.inherits)
            if (std::ranges::find(m_chain, parent) == m_chain.end() && m_chain.size() < kMaxThemes)
                m_chain.push_back(parent);
        m_themes.push_back(std::move(theme));
        // Every theme falls back on hicolor at the end.
        if (m_themes.size() == m_chain.size() &&
            std::ranges::find(m_chain, "hicolor") == m_chain.end())
            m_chain.emplace_back("hicolor");
    }
    // Each theme is held by pointer, so the reference stays good when m_themes grows.
    return *m_themes[position];
}

std::optional<std::string> IconThemeLookup::Find(std::string_view name, int side) {
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    // The chain can grow inside ThemeAt, so its size is read again on every round.
    for (std::size_t position = 0; position < m_chain.size(); ++position) {
        const Theme& theme = ThemeAt(position);
        const ThemeDir* best = nullptr;
        std::string bestPath;
        int bestDistance = 0;
        for (const Theme::Place& place : theme.places) {
            auto entries = theme.Entries(place, name);
            // Within a folder the preferred extension first.
            std::ranges::stable_sort(entries, {}, [](const auto& entry) {
                return std::ranges::find(kExtensions, entry.second) - std::begin(kExtensions);
            });
            for (const auto& [dirIndex, extension] : entries) {
                const ThemeDir& dir = theme.index.dirs[dirIndex];
                // A match ranks as -1, ahead of any distance. For side 32, fixed folders of 24 and
                // 48 score 8 and 16, so 24 wins.
                const int distance = dir.Matches(side) ? -1 : dir.Distance(side);
                // Equal scores go to the folder named earlier in the index. For the same folder
                // the first entry found stays, which favours the earlier search path and, within
                // it, the preferred extension.
                if (!best || distance < bestDistance ||
                    (distance == bestDistance &&
                     dirIndex < static_cast<std::size_t>(best - theme.index.dirs.data()))) {
                    best = &dir;
                    bestDistance = distance;
                    bestPath = place.root + "/" + dir.path + "/" + std::string(name) + extension;
                }
            }
        }
        // Any hit in this theme ends the search, even at a poor size, before a parent with an
        // exact match is asked.
        if (best)
            return bestPath;
    }
    // Last come the loose image folders, where SIDE plays no part; all extensions are tried in one
    // folder before the next.
    for (const std::string& dir : m_pixmapPaths)
        for (std::string_view extension : {".png", ".svg", ".xpm"}) {
            std::string path = dir + "/" + std::string(name) + std::string(extension);
            if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                return path;
        }
    return std::nullopt;
}

} // namespace platform
