// QtIcons on Linux icon sources in a sandbox of XDG data directories:
// theme icons of the user's theme with hicolor behind it, desktop entries,
// programs found through their desktop entry or their name, and bare names
// resolved as program starts resolve them.
#include "fixture_files.h"
#include "gzip_fixtures.h"
#include "inflate_counter.h"
#include "platform/icons/icons_qt.h"
#include "platform/icons/image_reader.h"
#include "qt_icon_support.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <vector>

using namespace platform;
using namespace icon_fixtures;
namespace fs = std::filesystem;

namespace {

const Rgb kHicolorOnly{10, 20, 30};
const Rgb kHicolorThemed{40, 50, 60};
const Rgb kSandboxThemed{70, 80, 90};
const Rgb kToolIcon{100, 110, 120};
const Rgb kUnthemed{130, 140, 150};

void WriteText(const fs::path& path, const std::string& text, bool executable = false) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    if (executable)
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

void WritePng(const fs::path& path, Rgb colour, int side = 32) {
    fs::create_directories(path.parent_path());
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(colour.r, colour.g, colour.b));
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

constexpr char kThemeDirectories[] =
    "[32x32/apps]\nSize=32\nType=Fixed\n"
    "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n";

class LinuxIcons : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = s_dir.emplace().Path();
        fs::path share = s_root / "share";
        fs::path bin = s_root / "bin";
        setenv("HOME", s_root.c_str(), 1);
        setenv("XDG_DATA_HOME", share.c_str(), 1);
        setenv("XDG_DATA_DIRS", (s_root / "none").c_str(), 1);
        setenv("QUAYLET_WINDIR", (s_root / "windows").c_str(), 1);
        setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
        EnsureGuiApplication();

        fs::path hicolor = share / "icons/hicolor";
        WriteText(
            hicolor / "index.theme",
            std::string("[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps,scalable/apps\n") +
                kThemeDirectories);
        WritePng(hicolor / "32x32/apps/qt-hicolor-only.png", kHicolorOnly);
        WritePng(hicolor / "32x32/apps/qt-themed.png", kHicolorThemed);
        WritePng(hicolor / "32x32/apps/qtheme-tool.png", kToolIcon);
        fs::create_directories(hicolor / "scalable/apps");
        fs::copy_file(Fixture("image.svg"), hicolor / "scalable/apps/qt-vector.svg");
        fs::copy_file(Fixture("image.svgz"), hicolor / "scalable/apps/qt-compressed.svgz");
        fs::path sandbox = share / "icons/Sandbox";
        WriteText(sandbox / "index.theme",
                  std::string("[Icon Theme]\nName=Sandbox\nInherits=hicolor\n"
                              "Directories=32x32/apps,scalable/apps\n") +
                      kThemeDirectories);
        WritePng(sandbox / "32x32/apps/qt-themed.png", kSandboxThemed);

        WritePng(share / "pixmaps/qt-unthemed.png", kUnthemed);

        fs::path apps = share / "applications";
        WriteText(apps / "qt-editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n"
                                              "Icon=qt-themed\nExec=" +
                                                  (bin / "qt-editor").string() + " %F\n");
        WriteText(apps / "vendor/qt-onpath.desktop",
                  "[Desktop Entry]\nType=Application\nIcon=qt-hicolor-only.png\nExec=qt-onpath\n");
        WriteText(apps / "qt-abs.desktop", "[Desktop Entry]\nIcon=" + Fixture("wide.png") + "\n");
        WriteText(apps / "qt-ico.desktop", "[Desktop Entry]\nIcon=" + Fixture("depths.ico") + "\n");
        WriteText(apps / "qt-vector.desktop", "[Desktop Entry]\nIcon=qt-vector\n");
        WriteText(apps / "qt-compressed.desktop", "[Desktop Entry]\nIcon=qt-compressed.svgz\n");
        WriteText(apps / "qt-unthemed.desktop", "[Desktop Entry]\nIcon=qt-unthemed\n");
        WriteText(apps / "qt-broken.desktop", "[Desktop Entry]\nIcon=qt-no-such-icon\n");
        WriteText(apps / "qt-hidden.desktop",
                  "[Desktop Entry]\nHidden=true\nIcon=qt-themed\nExec=" +
                      (bin / "qt-nothing").string() + "\n");
        WriteText(apps / "qt-relative.desktop", "[Desktop Entry]\nIcon=icons/x.png\n");
        // An entry that sorts first and starts qt-named too, with an option.
        WriteText(apps / "qt-a-settings.desktop",
                  "[Desktop Entry]\nIcon=qt-unthemed\nExec=qt-named --settings\n");
        WriteText(apps / "qt-named.desktop", "[Desktop Entry]\nIcon=qt-themed\nExec=qt-named %U\n");

        for (const char* program :
             {"qt-editor", "qt-onpath", "qtheme-tool", "qt-nothing", "qt-named", "qt-late"})
            WriteText(bin / program, "#!/bin/sh\nexit 0\n", true);
        WriteText(bin / "qt-notexec", "#!/bin/sh\nexit 0\n");
        fs::copy_file("/bin/true", bin / "qt-elf");
        fs::create_symlink(bin / "qt-editor", bin / "qt-editor-link");
        fs::create_directories(s_root / "windows");
        fs::copy_file(Fixture("depths.ico"), s_root / "windows/winicon.ico");
        // Wine's prefix, with an icon file and a Windows program of its own.
        const test_support::WinePrefix& wine = s_wine.emplace((s_root / "wine").string());
        fs::create_directories(wine.DriveC("windows/Icons"));
        fs::copy_file(Fixture("depths.ico"), wine.DriveC("windows/Icons/Depths.ico"));
        fs::copy_file(Fixture("one.exe"), wine.DriveC("windows/WineApp.exe"));
    }
    static void TearDownTestSuite() {
        s_wine.reset();
        s_dir.reset();
    }

    Rgb ColourOf(const std::string& file) {
        HICON icon = m_icons.ExtractIcon(file, 0);
        EXPECT_GE(icon, 2u) << file;
        Rgb colour = CentreColour(m_icons.Image(icon));
        m_icons.DestroyIcon(icon);
        return colour;
    }

    static inline std::optional<test_support::TempDir> s_dir;
    static inline std::optional<test_support::WinePrefix> s_wine;
    static fs::path s_root;
    QtIcons m_icons{"Sandbox"};
};

fs::path LinuxIcons::s_root;

struct Case {
    std::string file;
    int count;
    HICON atZero; // expected for index 0 when no handle is expected
};

// Which Linux files hold an icon: count for -1, and 0 or 1 where index 0
// gives no handle (2 stands for "a handle").
TEST_F(LinuxIcons, Contract) {
    fs::path apps = s_root / "share/applications";
    fs::path bin = s_root / "bin";
    const Case cases[] = {
        {(apps / "qt-editor.desktop").string(), 1, 2},
        {(apps / "qt-abs.desktop").string(), 1, 2},
        {(apps / "qt-ico.desktop").string(), 1, 2},
        {(apps / "qt-vector.desktop").string(), 1, 2},
        {(apps / "qt-broken.desktop").string(), 0, kNoIcon},
        {(apps / "qt-relative.desktop").string(), 0, kNoIcon},
        {(bin / "qt-editor").string(), 1, 2},
        {(bin / "qt-editor-link").string(), 1, 2},
        {(bin / "qtheme-tool").string(), 1, 2},
        {(bin / "qt-nothing").string(), 0, kNoIcon},
        {(bin / "qt-elf").string(), 0, kNoIcon},
        {(bin / "qt-notexec").string(), 0, kNotAnIconFile},
        {"qt-editor", 1, 2},                // on PATH
        {"qt-abs", 1, 2},                   // a desktop entry's name
        {"vendor-qt-onpath.desktop", 1, 2}, // a desktop ID of an entry in a subfolder
        {"vendor-qt-missing.desktop", 0, kNotAnIconFile},
        {"winicon.ico", 1, 2}, // in the Windows directory
        {"C:\\WINDOWS\\ICONS\\DEPTHS.ICO", 1, 2},
        {"c:\\windows\\icons\\missing.ico", 0, kNotAnIconFile},
        {"wineapp", 1, 2}, // a program of Wine's Windows folder
        {"qt-no-such-name", 0, kNotAnIconFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_icons.ExtractIcon(c.file, -1), static_cast<HICON>(c.count)) << c.file;
        HICON icon = m_icons.ExtractIcon(c.file, 0);
        if (c.atZero == 2)
            EXPECT_GE(icon, 2u) << c.file;
        else
            EXPECT_EQ(icon, c.atZero) << c.file;
        m_icons.DestroyIcon(icon);
        EXPECT_EQ(m_icons.ExtractIcon(c.file, 1),
                  c.atZero == kNotAnIconFile ? kNotAnIconFile : kNoIcon)
            << c.file;
    }
    EXPECT_EQ(m_icons.LiveHandles(), 0u);
}

// The user's theme wins over hicolor; hicolor fills what it lacks; a
// program's desktop entry decides its icon before the program's name.
TEST_F(LinuxIcons, IconsComeFromTheRightPlace) {
    fs::path apps = s_root / "share/applications";
    fs::path bin = s_root / "bin";
    EXPECT_EQ(ColourOf((apps / "qt-editor.desktop").string()), kSandboxThemed);
    EXPECT_EQ(ColourOf((bin / "qt-editor").string()), kSandboxThemed);
    EXPECT_EQ(ColourOf("qt-onpath"), kHicolorOnly);
    EXPECT_EQ(ColourOf((bin / "qtheme-tool").string()), kToolIcon);
    EXPECT_EQ(ColourOf((apps / "qt-abs.desktop").string()), ColourFor(64, 32, true));
    EXPECT_EQ(ColourOf((apps / "qt-ico.desktop").string()), ColourFor(32, 24, false));
    EXPECT_EQ(ColourOf("winicon.ico"), ColourFor(32, 24, false));
    EXPECT_EQ(ColourOf("C:\\Windows\\Icons\\depths.ico"), ColourFor(32, 24, false));
    EXPECT_EQ(ColourOf("qt-vector.desktop"), (Rgb{0x30, 0xd8, 0x60}));
    EXPECT_EQ(ColourOf("qt-compressed.desktop"), (Rgb{0x30, 0xd8, 0x60})); // .svgz, inherited
    EXPECT_EQ(ColourOf("qt-unthemed"), kUnthemed); // from pixmaps, outside every theme
}

// A program's icon is that of the entry named after it, even when another
// entry that starts it comes first; one without such an entry is found
// among all entries, and an entry installed later is found too.
TEST_F(LinuxIcons, ProgramEntries) {
    fs::path bin = s_root / "bin";
    EXPECT_EQ(ColourOf((bin / "qt-named").string()), kSandboxThemed);
    EXPECT_EQ(m_icons.ExtractIcon((bin / "qt-late").string(), -1), 0u);
    WriteText(s_root / "share/applications/qt-installed-later.desktop",
              "[Desktop Entry]\nIcon=qt-unthemed\nExec=" + (bin / "qt-late").string() + "\n");
    EXPECT_EQ(ColourOf((bin / "qt-late").string()), kUnthemed);
}

// A theme SVG is rendered afresh for high-density screens.
TEST_F(LinuxIcons, ScalableThemeIconsHaveALargePicture) {
    HICON icon = m_icons.ExtractIcon((s_root / "share/applications/qt-vector.desktop").string(), 0);
    EXPECT_EQ(m_icons.Image(icon, 2.0).size(), QSize(64, 64));
    m_icons.DestroyIcon(icon);
    HICON fixed = m_icons.ExtractIcon((s_root / "bin/qtheme-tool").string(), 0);
    EXPECT_EQ(m_icons.Image(fixed, 2.0).size(), QSize(32, 32)); // nothing larger to show
    m_icons.DestroyIcon(fixed);
}

// Theme files are read within the bounds of any image file: a plain SVG
// past the bound is not read, and a compressed one, under either name, is
// inflated one byte past the bound and no further.
TEST_F(LinuxIcons, ThemeIconsPastTheFileBoundShowNothing) {
    const fs::path scalable = s_root / "share/icons/hicolor/scalable/apps";
    const std::string blanks = Gzip(SvgWithBlanks(2 * kMaxImageFileSize));
    const std::pair<std::string, std::string> files[] = {
        {"qt-huge.svg", SvgWithBlanks(kMaxImageFileSize)},
        {"qt-blanks.svgz", blanks},
        {"qt-packed.svg", blanks}, // compressed, though not so named
    };
    for (const auto& [name, bytes] : files) {
        const std::string icon = fs::path(name).stem();
        WriteText(scalable / name, bytes);
        WriteText(s_root / "share/applications" / (icon + ".desktop"),
                  "[Desktop Entry]\nIcon=" + icon + "\n");
    }
    QtIcons icons{"Sandbox"}; // made after the files, so its lookups see them
    for (const auto& [name, bytes] : files) {
        const std::string entry = fs::path(name).stem().string() + ".desktop";
        const std::uint64_t before = InflatedBytes();
        EXPECT_EQ(icons.ExtractIcon(entry, -1), 1u) << name;
        EXPECT_EQ(icons.ExtractIcon(entry, 0), kNoIcon) << name;
        EXPECT_LE(InflatedBytes() - before, kMaxImageFileSize + 1) << name;
    }
}

// A theme's icon file that is a FIFO is no picture, and reading it does not
// wait for a writer.
TEST_F(LinuxIcons, ThemeIconThatIsAFifoShowsNothing) {
    const fs::path fifo = s_root / "share/icons/hicolor/scalable/apps/qt-pipe.svg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteText(s_root / "share/applications/qt-pipe.desktop", "[Desktop Entry]\nIcon=qt-pipe\n");
    QtIcons icons{"Sandbox"};
    EXPECT_EQ(icons.ExtractIcon("qt-pipe.desktop", -1), 1u);
    EXPECT_EQ(icons.ExtractIcon("qt-pipe.desktop", 0), kNoIcon);
}

// Many icons asked for at once, as the dock does at its start, give what
// asking one by one gives: the same answers in the same order, the same
// handles (a freed slot reused first) and the same pictures, for every
// kind of source and for damaged and hostile files among them.
TEST_F(LinuxIcons, ManyAtOnceMatchOneByOne) {
    fs::path apps = s_root / "share/applications";
    fs::path bin = s_root / "bin";
    fs::path hostile = s_root / "hostile";
    WriteText(hostile / "empty.png", "");
    WriteText(hostile / "text.png", "not a picture at all");
    WriteText(hostile / "noicon.desktop",
              "[Desktop Entry]\nIcon=" + (hostile / "text.png").string() + "\n");
    auto fixtureText = [](const char* name) {
        const std::vector<std::uint8_t> bytes = FixtureBytes(name);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string ico = fixtureText("depths.ico");
    WriteText(hostile / "cut.ico", ico.substr(0, ico.size() / 2));
    const std::string png = fixtureText("wide.png");
    WriteText(hostile / "cut.png", png.substr(0, png.size() - 20));
    fs::create_directories(hostile / "folder.ico");

    std::vector<std::string> files = {
        (apps / "qt-editor.desktop").string(),
        (apps / "qt-abs.desktop").string(),
        (apps / "qt-ico.desktop").string(),
        (apps / "qt-vector.desktop").string(),
        (apps / "qt-broken.desktop").string(),
        (apps / "qt-relative.desktop").string(),
        (bin / "qt-editor").string(),
        (bin / "qtheme-tool").string(),
        (bin / "qt-nothing").string(),
        (bin / "qt-elf").string(),
        (bin / "qt-notexec").string(),
        "qt-onpath",
        "qt-compressed.desktop",
        "qt-unthemed",
        "winicon.ico",
        "qt-no-such-name",
        "quaylet.exe",
        Fixture("three.exe"),
        Fixture("icons16.icl"),
        Fixture("plain.exe"),
        Fixture("image.xpm"),
        Fixture("image.bmp"),
        Fixture("zero_alpha.ico"),
        (hostile / "empty.png").string(),
        (hostile / "text.png").string(),
        (hostile / "noicon.desktop").string(),
        (hostile / "cut.ico").string(),
        (hostile / "cut.png").string(),
        (hostile / "folder.ico").string(),
    };
    std::vector<IconRequest> requests;
    for (const std::string& file : files)
        for (int index : {0, -1, 2, 1})
            requests.push_back({file, index});

    QtIcons oneByOne{"Sandbox"};
    for (QtIcons* icons : {&m_icons, &oneByOne}) {
        HICON freed = icons->ExtractIcon(Fixture("mono.ico"), 0);
        icons->ExtractIcon(Fixture("mono.ico"), 0);
        icons->DestroyIcon(freed);
    }
    const std::vector<HICON> atOnce = m_icons.ExtractIcons(requests);
    ASSERT_EQ(atOnce.size(), requests.size());
    std::set<HICON> answers;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const IconRequest& request = requests[i];
        const std::string what = std::string(request.file) + " " + std::to_string(request.index);
        const HICON expected = oneByOne.ExtractIcon(request.file, request.index);
        ASSERT_EQ(atOnce[i], expected) << what;
        if (request.index >= 0)
            answers.insert(std::min<HICON>(expected, 2));
        for (qreal ratio : {1.0, 2.0})
            EXPECT_EQ(m_icons.Image(atOnce[i], ratio), oneByOne.Image(expected, ratio)) << what;
    }
    EXPECT_EQ(answers, (std::set<HICON>{kNoIcon, kNotAnIconFile, 2})); // every kind of answer
    EXPECT_EQ(m_icons.LiveHandles(), oneByOne.LiveHandles());
}

} // namespace
