// QtIcons on Windows icon sources: the ExtractIcon contract, which image
// each icon shows, drawing at both pixel ratios, the program's own icon,
// and the handle table.
#include "config/dock_item.h"
#include "fixture_files.h"
#include "gzip_fixtures.h"
#include "inflate_counter.h"
#include "platform/file_chooser/file_filter.h"
#include "platform/icons/icon_painting.h"
#include "platform/icons/icons_qt.h"
#include "platform/icons/image_reader.h"
#include "platform/icons/program_icon.h"
#include "qt_icon_support.h"
#include "temp_dir.h"

#include <QPainter>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace icon_fixtures;

namespace {

class QtIconsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    QImage ImageOf(const std::string& file, int index) {
        HICON icon = m_icons.ExtractIcon(file, index);
        EXPECT_GE(icon, 2u) << file << " " << index;
        QImage image = m_icons.Image(icon);
        m_icons.DestroyIcon(icon);
        return image;
    }

    QtIcons m_icons;
    test_support::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
};

struct ContractCase {
    const char* file;
    int count;
    std::vector<int> validIndices;
    int firstMissing; // the first index that gives 0
};

// Counts for index -1, handles for the icons there are, 0 after the last.
TEST_F(QtIconsTest, ContractForWindowsFilesAndImages) {
    const ContractCase cases[] = {
        {"depths.ico", 1, {0}, 1},        {"one.exe", 1, {0}, 1},
        {"three.exe", 3, {0, 1, 2}, 3},   {"icons32.dll", 3, {0, 1, 2}, 3},
        {"icons16.icl", 3, {0, 1, 2}, 3}, {"plain.exe", 0, {}, 0},
        {"wide.png", 1, {0}, 1},          {"image.svg", 1, {0}, 1},
        {"image.xpm", 1, {0}, 1},         {"image.bmp", 1, {0}, 1},
        {"image.svgz", 1, {0}, 1},
    };
    for (const ContractCase& c : cases) {
        std::string path = Fixture(c.file);
        EXPECT_EQ(m_icons.ExtractIcon(path, -1), static_cast<HICON>(c.count)) << c.file;
        for (int index : c.validIndices) {
            HICON icon = m_icons.ExtractIcon(path, index);
            EXPECT_GE(icon, 2u) << c.file << " " << index;
            m_icons.DestroyIcon(icon);
        }
        EXPECT_EQ(m_icons.ExtractIcon(path, c.firstMissing), kNoIcon) << c.file;
        EXPECT_EQ(m_icons.ExtractIcon(path, 1000), kNoIcon) << c.file;
    }
    EXPECT_EQ(m_icons.LiveHandles(), 0u);
}

// The Icon chooser's "Icon Files" filter shows every kind of file the
// reader takes, so what the chooser hides is no icon source either.
TEST_F(QtIconsTest, IconFilesFilterShowsEveryFileTheReaderTakes) {
    const FileFilter iconFiles{"Icon Files", {"*.ico", "*.exe", "*.dll"}};
    for (const char* file : {"depths.ico", "three.exe", "icons32.dll", "icons16.icl", "wide.png",
                             "image.bmp", "image.xpm", "image.svg", "image.svgz"}) {
        EXPECT_GE(m_icons.ExtractIcon(Fixture(file), -1), 1u) << file;
        EXPECT_TRUE(FilterShows(iconFiles, file, false)) << file;
    }
    // Compressed bytes are an SVG only under the name that says so.
    std::filesystem::copy_file(Fixture("image.svgz"), m_dir + "/image.svg.gz");
    EXPECT_EQ(m_icons.ExtractIcon(m_dir + "/image.svg.gz", -1), 0u);
}

// A compressed SVG shows as the same SVG does uncompressed, at both sizes.
// It is inflated by the program, not by Qt's reader, which knows no bound.
TEST_F(QtIconsTest, CompressedSvgShowsAsItsText) {
    const std::uint64_t before = InflatedBytes();
    HICON compressed = m_icons.ExtractIcon(Fixture("image.svgz"), 0);
    EXPECT_GE(InflatedBytes() - before, FixtureBytes("image.svg").size());
    HICON plain = m_icons.ExtractIcon(Fixture("image.svg"), 0);
    for (qreal ratio : {1.0, 2.0}) {
        EXPECT_FALSE(m_icons.Image(compressed, ratio).isNull()) << ratio;
        EXPECT_EQ(m_icons.Image(compressed, ratio), m_icons.Image(plain, ratio)) << ratio;
    }
    m_icons.DestroyIcon(compressed);
    m_icons.DestroyIcon(plain);
}

struct BoundCase {
    const char* file;
    std::string bytes;
    HICON count;
    HICON atZero;
};

// An image past the bound of an image file is an icon that does not show,
// never a stall: a plain one is not read, and a compressed one is inflated
// one byte past the bound and no further, however far it would go.
TEST_F(QtIconsTest, ImagesPastTheFileBoundShowNothing) {
    const BoundCase cases[] = {
        {"blanks.svg", SvgWithBlanks(kMaxImageFileSize), 0, kNotAnIconFile},
        {"blanks.svgz", Gzip(SvgWithBlanks(2 * kMaxImageFileSize)), 1, kNoIcon},
        // Inflated, the text is another compressed SVG, as big again.
        {"twice.svgz", Gzip(Gzip(SvgWithBlanks(2 * kMaxImageFileSize))), 1, kNoIcon},
    };
    for (const BoundCase& c : cases) {
        m_tmp.Write(c.file, c.bytes);
        const std::uint64_t before = InflatedBytes();
        EXPECT_EQ(m_icons.ExtractIcon(m_tmp / c.file, -1), c.count) << c.file;
        EXPECT_EQ(m_icons.ExtractIcon(m_tmp / c.file, 0), c.atZero) << c.file;
        EXPECT_LE(InflatedBytes() - before, kMaxImageFileSize + 1) << c.file;
    }
}

// Missing files, text, folders and FIFOs are no icon files; a FIFO
// without a writer must not block the dock.
TEST_F(QtIconsTest, NoIconFiles) {
    std::string text = m_dir + "/notes.txt";
    std::string fifo = m_dir + "/pipe.ico";
    std::string fake = m_dir + "/fake.ico";
    std::FILE* f = std::fopen(text.c_str(), "w");
    std::fputs("just text\n", f);
    std::fclose(f);
    std::filesystem::copy_file(Fixture("depths.ico"), fake);
    ASSERT_EQ(::truncate(fake.c_str(), 5), 0); // shorter than an icon header
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file :
         {text, fifo, fake, m_dir, m_dir + "/missing.exe", std::string()}) {
        EXPECT_EQ(m_icons.ExtractIcon(file, -1), 0u) << file;
        EXPECT_EQ(m_icons.ExtractIcon(file, 0), kNotAnIconFile) << file;
    }
}

struct PickCase {
    const char* file;
    int index;
    Rgb expected;
};

// The pick rule seen in the pixels, with the transparent corner kept.
TEST_F(QtIconsTest, PicksTheImageThatFitsBest) {
    const PickCase cases[] = {
        {"depths.ico", 0, ColourFor(32, 24, false)},
        {"larger.ico", 0, ColourFor(48, 8, false)},
        {"smaller.ico", 0, ColourFor(24, 8, false)},
        {"png.ico", 0, ColourFor(32, 32, true)},
        {"mono.ico", 0, ColourFor(32, 1, false)},
        {"one.exe", 0, ColourFor(32, 32, true)},
        {"zero_alpha.ico", 0, ColourFor(32, 32, false)},
        {"three.exe", 0, ColourFor(32, 24, false)},
        {"three.exe", 1, ColourFor(48, 8, false)},
        {"three.exe", 2, ColourFor(24, 8, false)},
        {"icons32.dll", 1, ColourFor(48, 8, false)},
        {"icons16.icl", 0, ColourFor(32, 1, false)},
        {"icons16.icl", 1, ColourFor(32, 24, false)},
        {"icons16.icl", 2, ColourFor(24, 8, false)},
    };
    for (const PickCase& c : cases) {
        QImage image = ImageOf(Fixture(c.file), c.index);
        ASSERT_EQ(image.size(), QSize(32, 32)) << c.file;
        EXPECT_EQ(CentreColour(image), c.expected) << c.file << " " << c.index;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << c.file << " " << c.index;
        EXPECT_EQ(image.pixelColor(16, 16).alpha(), 255) << c.file << " " << c.index;
    }
}

// Images keep their aspect inside the 32 x 32 square.
TEST_F(QtIconsTest, ImagesAreScaledKeepingTheirAspect) {
    QImage wide = ImageOf(Fixture("wide.png"), 0); // 64 x 32
    EXPECT_EQ(CentreColour(wide), ColourFor(64, 32, true));
    EXPECT_EQ(wide.pixelColor(16, 4).alpha(), 0);
    EXPECT_EQ(wide.pixelColor(16, 27).alpha(), 0);
    QImage tall = ImageOf(Fixture("image.svg"), 0); // 10 x 20
    EXPECT_EQ(CentreColour(tall), (Rgb{0x30, 0xd8, 0x60}));
    EXPECT_EQ(tall.pixelColor(4, 16).alpha(), 0);
    EXPECT_EQ(tall.pixelColor(16, 0).alpha(), 255);
    QImage small = ImageOf(Fixture("image.bmp"), 0); // 16 x 16, scaled up
    EXPECT_EQ(small.size(), QSize(32, 32));
    EXPECT_EQ(CentreColour(small), ColourFor(16, 32, true));
}

// DrawIcon covers 32 x 32 logical pixels; at ratio 2 it draws the larger
// image where the icon has one, and the transparent corner shows through.
TEST_F(QtIconsTest, DrawsAtBothPixelRatios) {
    HICON icon = m_icons.ExtractIcon(Fixture("larger.ico"), 0);
    for (qreal ratio : {1.0, 2.0}) {
        QImage canvas(QSize(64, 64) * ratio, QImage::Format_ARGB32);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            platform::DrawIcon(painter, 10, 10, m_icons, icon);
            platform::DrawIcon(painter, 10, 10, m_icons, kNoIcon); // draws nothing
        }
        Rgb expected = ratio > 1 ? ColourFor(64, 32, false) : ColourFor(48, 8, false);
        int device = static_cast<int>(ratio);
        EXPECT_EQ(ColourAt(canvas, (10 + 16) * device, (10 + 16) * device), expected) << ratio;
        EXPECT_EQ(ColourAt(canvas, (10 + 31) * device, (10 + 31) * device), expected) << ratio;
        EXPECT_EQ(ColourAt(canvas, 10 * device, 10 * device), (Rgb{255, 255, 255})) << ratio;
        EXPECT_EQ(ColourAt(canvas, (10 + 32) * device + 1, (10 + 16) * device),
                  (Rgb{255, 255, 255}));
    }
    EXPECT_EQ(m_icons.Image(icon, 2.0).size(), QSize(64, 64));
    EXPECT_EQ(m_icons.Image(icon, 2.0).deviceIndependentSize(), QSizeF(32, 32));
    m_icons.DestroyIcon(icon);
}

// "quaylet.exe" is the running program, whatever lies on disk.
TEST_F(QtIconsTest, RunningProgramShowsTheProgramIcon) {
    QImage resource =
        QImage(":/quaylet/icons/quaylet-32.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(resource.isNull());
    for (const char* name : {"quaylet.exe", "QUAYLET.EXE"}) {
        EXPECT_EQ(m_icons.ExtractIcon(name, -1), 1u);
        EXPECT_EQ(ImageOf(name, 0).convertToFormat(QImage::Format_ARGB32), resource);
        EXPECT_EQ(m_icons.ExtractIcon(name, 1), kNoIcon);
    }
    EXPECT_FALSE(ProgramIcon().pixmap(48).isNull());
}

TEST_F(QtIconsTest, HundredMegabyteProgram) {
    std::string big = m_dir + "/big.exe";
    std::filesystem::copy_file(Fixture("three.exe"), big);
    ASSERT_EQ(::truncate(big.c_str(), 100 << 20), 0); // a sparse overlay
    EXPECT_EQ(m_icons.ExtractIcon(big, -1), 3u);
    EXPECT_EQ(CentreColour(ImageOf(big, 2)), ColourFor(24, 8, false));
}

// Freed slots are reused, and only real handles are released.
TEST_F(QtIconsTest, HandleTableReusesFreedSlots) {
    std::string ico = Fixture("mono.ico");
    HICON a = m_icons.ExtractIcon(ico, 0);
    HICON b = m_icons.ExtractIcon(ico, 0);
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 3u);
    EXPECT_EQ(m_icons.LiveHandles(), 2u);
    for (HICON ignored : {kNoIcon, kNotAnIconFile, HICON{99}})
        m_icons.DestroyIcon(ignored);
    m_icons.DestroyIcon(a);
    m_icons.DestroyIcon(a); // a second release is ignored
    EXPECT_EQ(m_icons.LiveHandles(), 1u);
    EXPECT_TRUE(m_icons.Image(a).isNull());
    EXPECT_EQ(m_icons.ExtractIcon(ico, 0), a);
    EXPECT_FALSE(m_icons.Image(b).isNull());
}

// An item whose icon is replaced over and over holds one handle, always in
// the same slots, and none once the item is gone.
TEST_F(QtIconsTest, ReplacingAnItemsIconTenThousandTimesLeaksNothing) {
    std::string ico = Fixture("mono.ico");
    HICON highest = 0;
    {
        CDockItem item;
        for (int i = 0; i < 10000; ++i) {
            item.m_hIcon = IconHandle(m_icons, m_icons.ExtractIcon(ico, 0));
            highest = std::max(highest, item.m_hIcon.Get());
        }
        EXPECT_EQ(m_icons.LiveHandles(), 1u);
    }
    EXPECT_LE(highest, 3u);
    EXPECT_EQ(m_icons.LiveHandles(), 0u);
}

} // namespace
