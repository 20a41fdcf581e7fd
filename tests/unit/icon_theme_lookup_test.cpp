// Finding icon files in icon themes: the folder whose size fits, the
// inheritance chain ending in hicolor, the pixmaps folders, and a theme's
// contents from GTK's icon-theme.cache or, without a current one, listed.
#include "file_bytes.h"
#include "platform/icons/icon_theme_lookup.h"
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;

void WriteFile(const std::string& path, const std::string& text = "x") {
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, text);
}

constexpr char kSizes[] =
    "[Icon Theme]\nInherits=Middle\nDirectories=16,32,48,scalable\n"
    "[16]\nSize=16\nType=Fixed\n[32]\nSize=32\nType=Fixed\n"
    "[48]\nSize=48\nType=Threshold\n[scalable]\nSize=64\nMinSize=40\nMaxSize=512\nType=Scalable\n";

class ThemeLookup : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(m_dir / "a/Top/index.theme", kSizes);
        for (const char* file :
             {"16/all.png", "32/all.png", "48/all.png", "scalable/all.svg", "16/near.png",
              "48/near.png", "scalable/packed.svgz", "32/both.xpm", "32/both.png"})
            WriteFile(m_dir / ("a/Top/" + std::string(file)));
        WriteFile(m_dir / "b/Top/32/later.png");
        WriteFile(m_dir / "b/Top/16/later.png");
        WriteFile(m_dir / "b/Middle/index.theme", "[Icon Theme]\nInherits=Top\nDirectories=apps\n"
                                                  "[apps]\nSize=48\n");
        WriteFile(m_dir / "b/Middle/apps/middle.png");
        WriteFile(m_dir / "b/hicolor/index.theme",
                  "[Icon Theme]\nDirectories=sc/apps\n[sc/apps]\nSize=48\n"
                  "Type=Scalable\nMinSize=1\nMaxSize=256\n");
        WriteFile(m_dir / "b/hicolor/sc/apps/base.svg");
        WriteFile(m_dir / "b/hicolor/sc/apps/all.svg");
        WriteFile(m_dir / "pixmaps/loose.xpm");
    }

    std::string Found(std::string_view name, int side) {
        IconThemeLookup lookup("Top", {m_dir / "a", m_dir / "b"}, {m_dir / "pixmaps"});
        auto file = lookup.Find(name, side);
        return file ? file->substr(m_dir.Path().size() + 1) : "";
    }

    TempDir m_dir;
};

struct FindCase {
    const char* name;
    int side;
    const char* file;
};

TEST_F(ThemeLookup, FindsTheFileThatFitsBest) {
    const FindCase cases[] = {
        {"all", 16, "a/Top/16/all.png"},
        {"all", 32, "a/Top/32/all.png"},
        {"all", 47, "a/Top/48/all.png"},       // within the threshold
        {"all", 64, "a/Top/scalable/all.svg"}, // the theme's own before hicolor's
        {"near", 32, "a/Top/48/near.png"},     // 14 from 46, 16 from 16
        {"packed", 32, "a/Top/scalable/packed.svgz"},
        {"both", 32, "a/Top/32/both.png"},   // PNG before XPM in the same folder
        {"later", 32, "b/Top/32/later.png"}, // the theme's folders in every search path
        {"middle", 32, "b/Middle/apps/middle.png"},
        {"base", 32, "b/hicolor/sc/apps/base.svg"},
        {"loose", 32, "pixmaps/loose.xpm"},
        {"missing", 32, ""},
        {"../Top/16/all", 32, ""},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(Found(c.name, c.side), c.file) << c.name << " at " << c.side;
}

// gtk-update-icon-cache writes the cache that desktops keep beside their
// themes; a current one stands for the folders, a stale one is passed over.
TEST_F(ThemeLookup, ReadsGtkIconCaches) {
    const std::string theme = m_dir / "a/Top";
    const std::string command = "gtk-update-icon-cache -q -f " + theme;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto cache = ReadBytes(theme + "/icon-theme.cache");
    ASSERT_TRUE(cache);
    auto entries = GtkIconCacheEntries(*cache, "all");
    ASSERT_TRUE(entries);
    std::sort(entries->begin(), entries->end());
    EXPECT_EQ(*entries, (std::vector<std::pair<std::string, std::string>>{
                            {"16", ".png"}, {"32", ".png"}, {"48", ".png"}, {"scalable", ".svg"}}));
    EXPECT_EQ(GtkIconCacheEntries(*cache, "missing"),
              (std::vector<std::pair<std::string, std::string>>{}));
    for (std::size_t size = 0; size < cache->size(); size += 7)
        GtkIconCacheEntries(cache->substr(0, size),
                            "all"); // cut anywhere: no crash, no read beyond
    EXPECT_FALSE(GtkIconCacheEntries("not a cache at all", "all"));

    // Through the cache, a file removed since is still named; once the
    // folder is newer than its cache, the folders are listed again.
    fs::remove(theme + "/32/all.png");
    EXPECT_EQ(Found("all", 32), "a/Top/32/all.png");
    fs::last_write_time(theme,
                        fs::last_write_time(theme + "/icon-theme.cache") + std::chrono::seconds(5));
    EXPECT_EQ(Found("all", 32), "a/Top/scalable/all.svg"); // 8 from 40, 14 from 46
}

} // namespace
