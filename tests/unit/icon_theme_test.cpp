// Finding the user's icon theme as desktops publish it: the XSETTINGS
// property, the GTK settings files in their order, the fall-back through
// the installed themes.
#include "file_bytes.h"
#include "platform/icons/icon_theme.h"
#include "platform/icons/xsettings.h"
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::WriteBytes;

// Creates the missing parent folders first, since the tests name files deep inside an empty
// temporary folder.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, text);
}

struct GtkCase {
    const char* scenario;
    const char* text;
    // Chooses the syntax: true reads the text as a gtkrc, which has no groups, false as a
    // settings.ini, where the key counts only inside [Settings].
    bool gtkrc;
    std::optional<std::string> name;
};

// An empty value gives no name at all rather than an empty one, just like a missing key.
TEST(IconTheme, GtkSettingsFilesNameTheTheme) {
    const GtkCase cases[] = {
        {"settings.ini", "[Settings]\ngtk-theme-name=Foo\ngtk-icon-theme-name=Papirus\n", false,
         "Papirus"},
        {"blanks, quotes and CR LF", "[Settings]\r\ngtk-icon-theme-name = \"Numix Circle\"\r\n",
         false, "Numix Circle"},
        {"the last one counts", "[Settings]\ngtk-icon-theme-name=A\ngtk-icon-theme-name=B\n", false,
         "B"},
        {"other group", "[Other]\ngtk-icon-theme-name=A\n", false, std::nullopt},
        {"before any group", "gtk-icon-theme-name=A\n[Settings]\n", false, std::nullopt},
        {"comment", "[Settings]\n#gtk-icon-theme-name=A\n", false, std::nullopt},
        {"empty value", "[Settings]\ngtk-icon-theme-name=\n", false, std::nullopt},
        {"gtkrc", "include \"/x\"\ngtk-icon-theme-name=\"elementary\"\ngtk-font-name=\"Sans 10\"\n",
         true, "elementary"},
        {"gtkrc with blanks", "  gtk-icon-theme-name = \"Tango\"  \n", true, "Tango"},
        {"nothing", "", false, std::nullopt},
    };
    for (const GtkCase& c : cases)
        EXPECT_EQ(GtkSettingsIconTheme(c.text, c.gtkrc), c.name) << c.scenario;
}

// Every settings file in the order GTK lets them count, unreadable ones
// passed over.
TEST(IconTheme, SettingsFilesCountInOrder) {
    TempDir dir;
    // Points the lookup at the temporary folder, so that the settings of the user running the test
    // have no say. XDG_CONFIG_DIRS holds two folders separated by a colon, and the earlier one
    // takes precedence.
    setenv("HOME", dir.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir / "etc1:" + dir.Path() + "/etc2").c_str(), 1);
    WriteFile(dir / "etc2/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name=System3\n");
    WriteFile(dir / "config/gtk-4.0/settings.ini", "[Settings]\ngtk-icon-theme-name=User4\n");
    WriteFile(dir / ".gtkrc-2.0", "gtk-icon-theme-name=\"User2\"\n");
    WriteFile(dir / "config/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name=User3\n");
    WriteFile(dir / "etc1/gtk-4.0/settings.ini", "[Settings]\ngtk-icon-theme-name=System4\n");
    std::vector<std::string> names = GtkIconThemeNames();
    // /etc/gtk-2.0/gtkrc may add a name of the machine's at the end.
    names.resize(std::min<std::size_t>(names.size(), 5));
    // The user's files come before the system's, and among them GTK 3 before GTK 4 before GTK 2.
    // System4 still precedes System3 because etc1 is listed before etc2: the folder weighs more
    // than the version. The files were written in a different order, so the result cannot come
    // from their age.
    EXPECT_EQ(names, (std::vector<std::string>{"User3", "User4", "User2", "System4", "System3"}));
}

TEST(IconTheme, FirstInstalledCandidateElseAdwaitaElseHicolor) {
    TempDir dir;
    const std::vector<std::string> paths{dir / "home-icons", dir / "share-icons"};
    WriteFile(dir / "share-icons/hicolor/index.theme", "[Icon Theme]\nName=Hicolor\n");
    WriteFile(dir / "share-icons/Mine/index.theme", "[Icon Theme]\nName=Mine\n");
    // A theme folder without an index.theme does not count as installed, so this candidate is
    // passed over.
    fs::create_directories(dir / "home-icons/NoIndex/48x48");
    EXPECT_EQ(ChooseIconTheme({"Missing", "NoIndex", "Mine"}, paths), "Mine");
    // Seen from home-icons this path leads to a theme that exists, but a candidate has to be a
    // plain name and not a path.
    EXPECT_EQ(ChooseIconTheme({"Missing", "../share-icons/Mine"}, paths), "hicolor");
    EXPECT_EQ(ChooseIconTheme({}, paths), "hicolor");
    // Adwaita is added only now, because the checks above need it missing to reach hicolor.
    WriteFile(dir / "home-icons/Adwaita/index.theme", "[Icon Theme]\nName=Adwaita\n");
    EXPECT_EQ(ChooseIconTheme({"Missing"}, paths), "Adwaita");
    EXPECT_EQ(ChooseIconTheme({"Mine", "Adwaita"}, paths), "Mine");
}

// An _XSETTINGS_SETTINGS property of either byte order.
std::string Property(bool bigEndian) {
    std::string out;
    // Writes the lowest width bytes of the value in the chosen order: 400 in four bytes is 90 01
    // 00 00 in hexadecimal, or 00 00 01 90 when big-endian.
    auto number = [&](std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            int shift = 8 * (bigEndian ? width - 1 - i : i);
            out += static_cast<char>(value >> shift & 0xff);
        }
    };
    // Pads to a multiple of four bytes: "Adwaita" has 7 and gets one NUL, "Papirus2" has 8 and
    // gets none, thanks to the outer % 4.
    auto text = [&](std::string_view s) {
        out += s;
        out.append((4 - s.size() % 4) % 4, '\0');
    };
    // The part that begins every setting: type, an unused byte, length of the name, the padded
    // name and a serial number. The length leaves out the padding, so a reader has to round it up
    // itself.
    auto head = [&](int type, std::string_view name) {
        number(static_cast<std::uint32_t>(type), 1);
        number(0, 1);
        number(static_cast<std::uint32_t>(name.size()), 2);
        text(name);
        number(7, 4);
    };
    // The header: byte order, three unused bytes, a serial number and the count of settings, which
    // must match the number of head calls below.
    number(bigEndian ? 1 : 0, 1);
    number(0, 3);
    number(42, 4);
    number(4, 4);
    head(0, "Net/DoubleClickTime");
    number(400, 4);
    // A color takes eight bytes of value and an integer four. Both stand before the strings, so a
    // reader that skips them by a wrong size misses the theme names.
    head(2, "Gtk/Color");
    number(0, 4), number(0, 4);
    head(1, "Net/ThemeName");
    number(7, 4), text("Adwaita");
    head(1, "Net/IconThemeName");
    // The wanted setting comes last and its value needs no padding. Every shorter copy of the
    // property therefore lacks at least one byte of it, which the test that cuts the property
    // relies on.
    number(8, 4), text("Papirus2");
    return out;
}

TEST(IconTheme, XSettingsGivesItsStrings) {
    // Both byte orders must give the same strings, as the property states its own order in its
    // first byte.
    for (bool bigEndian : {false, true}) {
        const std::string property = Property(bigEndian);
        EXPECT_EQ(XSettingsString(property, "Net/IconThemeName"), "Papirus2") << bigEndian;
        EXPECT_EQ(XSettingsString(property, "Net/ThemeName"), "Adwaita") << bigEndian;
        EXPECT_EQ(XSettingsString(property, "Net/DoubleClickTime"), std::nullopt); // no string
        EXPECT_EQ(XSettingsString(property, "Net/Missing"), std::nullopt);
        // Cut anywhere, the property gives nothing beyond what it holds whole.
        for (std::size_t size = 0; size < property.size(); ++size)
            EXPECT_EQ(XSettingsString(property.substr(0, size), "Net/IconThemeName"), std::nullopt)
                << size;
    }
}

} // namespace
