// The dock over hostile files on the offscreen platform (640 x 480): a
// quaylet.ini of random bytes, with 10,000 items, with NUL bytes, with CR
// line ends only, of 100 MB, and items whose icons are the fuzz corpora's
// icon files whole and cut short. In each case the dock starts, answers
// its warnings, paints, takes commands and writes [Preferences] as it
// closes, or, for the file over the profile engine's limit, leaves it
// untouched.

#include "dock_test_support.h"
#include "res/menus.h"

#include <QDir>
#include <QTest>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace docktest {
namespace {

using res::CommandId;

constexpr char kTooMany[] =
    "There are more items in the dock than will fit on the screen.  Some will not appear.";

std::string RandomBytes(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string ManyItems(int count) {
    std::string ini = "[Main Dock]\nNumber Of Items=" + std::to_string(count) + "\n";
    for (int n = 1; n <= count; ++n)
        ini += "Item #" + std::to_string(n) + "=,-1,/bin/item" + std::to_string(n) + ",,,,0,1~\n";
    return ini;
}

// The fuzz corpora's icon sources, and each cut to its first half and to
// its first 16 bytes, copied into DIR; their paths.
std::vector<std::string> CorpusIconFiles(const TempDir& dir) {
    std::vector<std::string> files;
    for (const char* kind : {"ico", "pe", "ne"}) {
        const std::filesystem::path folder = std::filesystem::path(QUAYLET_FUZZ_CORPUS) / kind;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            const std::string name = entry.path().filename().string();
            dir.Write("half-" + name, bytes.substr(0, bytes.size() / 2));
            dir.Write("head-" + name, bytes.substr(0, 16));
            files.push_back(dir / "half-" + name);
            files.push_back(dir / "head-" + name);
        }
    }
    return files;
}

// A dock over the Windows directory of the test, with the real profile and
// icon services; message boxes are recorded and answered with OK.
class HostileConfig : public ::testing::Test {
protected:
    std::string Value(const std::string& section, const std::string& key) {
        return services.profile.GetPrivateProfileString(section, key, "<none>", "quaylet.ini");
    }

    // Starts the dock over the file as it is, shows and paints it, and
    // gives it a drop-mode command and an append.
    CDockWnd& StartAndUse() {
        m_dock = new CDockWnd(services.services);
        m_dock->ShowWindow(SW_SHOWNORMAL);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*m_dock)));
        m_dock->UpdateWindow();
        const int items = m_loaded = m_dock->m_itemList.m_nItems;
        EXPECT_GE(items, 1);
        EXPECT_LE(items, CDockItemList::kMaxItems);
        EXPECT_FALSE(ScreenImageOf(*m_dock).isNull());
        m_dock->SendMessage(ui::Message::Command(CommandId::kDropModeReplace));
        EXPECT_EQ(m_dock->m_prefs.m_nDropMode, 0);
        m_dock->m_nCurItem = 0;
        m_dock->SendMessage(ui::Message::Command(CommandId::kAppendItem));
        EXPECT_TRUE(m_dock->m_itemList.m_nItems == items + 1 ||
                    !services.recorder.Calls("box").empty());
        m_dock->UpdateWindow();
        return *m_dock;
    }

    void Close() {
        DestroyDock(m_dock);
        EXPECT_EQ(services.icons.LiveHandles(), 0u);
    }

    bool Warned() const {
        for (const auto& call : services.recorder.Calls("box"))
            if (call.text == kTooMany)
                return true;
        return false;
    }

    TempDir dir;
    TestServices services{dir};
    int m_loaded = 0; // items at the start

private:
    CDockWnd* m_dock = nullptr;
};

TEST_F(HostileConfig, TheDockStartsOverEveryHostileFileStaysUsableAndWritesItsPreferences) {
    struct Case {
        const char* name;
        std::string bytes;
        int buttonSize; // as read
        int items;      // as loaded, 0 for any
        const char* secondProgram;
    };
    const std::string ten = ManyItems(10'000);
    const Case cases[] = {
        {"4 KB of random bytes", RandomBytes(1, 4096), 50, 0, nullptr},
        {"1 MB of random bytes", RandomBytes(2, 1 << 20), 50, 0, nullptr},
        {"random bytes after a good section",
         "[Preferences]\nButton Size=80\n" + RandomBytes(3, 65536), 0, 0, nullptr},
        {"10,000 items", ten, 50, CDockItemList::kMaxItems, "/bin/item2"},
        {"NUL bytes in names, values and lines",
         std::string("[Prefer\0ences]\nButton Size=80\0\n\0\0\n[Main Dock]\nNumber Of "
                     "Items=2\nItem #1=,-1,/bin/a\0b,,,,0,1~\nItem\0 #2=x\n",
                     95),
         0, 0, nullptr},
        {"CR line ends only",
         "[Preferences]\rButton Size=80\r[Main Dock]\rNumber Of Items=2\rItem #1=,-1,/bin/a,,,,0,1~"
         "\rItem #2=,-1,/bin/b,,,,0,1~\r",
         80, 2, "/bin/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.recorder.calls.clear();
        dir.Write("quaylet.ini", c.bytes);
        CDockWnd& dock = StartAndUse();
        if (c.buttonSize) {
            EXPECT_EQ(dock.m_prefs.m_nButtonSize, c.buttonSize);
        }
        if (c.items) {
            EXPECT_EQ(m_loaded, c.items);
            EXPECT_EQ(dock.m_itemList.m_items[1]->m_strProgram, c.secondProgram);
        }
        EXPECT_EQ(Warned(), m_loaded > dock.CountFittingButtons() + 1);
        const int size = dock.m_prefs.m_nButtonSize;
        Close();
        EXPECT_EQ(Value("Preferences", "Drop Files"), "0");
        EXPECT_EQ(Value("Preferences", "Button Size"), std::to_string(size));
        EXPECT_EQ(Value("Preferences", "INI Version"), "4.0");
    }
}

TEST_F(HostileConfig, AFileOverTheSizeLimitGivesDefaultsAndIsLeftUntouched) {
    // Sparse: 100 MB of which only the first line takes room.
    const std::string path = dir / "quaylet.ini";
    dir.Write("quaylet.ini", "[Preferences]\nButton Size=80\nDrop Files=0\n");
    ASSERT_EQ(truncate(path.c_str(), 100 << 20), 0);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // The stamp is a second in the past, so that a rewrite would show.
    const timespec past[2] = {{before.st_atim.tv_sec - 1, 0}, {before.st_mtim.tv_sec - 1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    CDockWnd& dock = StartAndUse();
    EXPECT_EQ(dock.m_prefs.m_nButtonSize, 50);
    EXPECT_EQ(dock.m_prefs.m_nDockPosition, 0);
    EXPECT_EQ(dock.m_itemList.m_nItems, 2); // the fresh dock's item and the append
    Close();

    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // Byte for byte: the first lines, then nothing but the zeros of the hole.
    const std::string head = "[Preferences]\nButton Size=80\nDrop Files=0\n";
    std::ifstream in(path, std::ios::binary);
    std::string bytes(1 << 20, '\0');
    std::size_t total = 0;
    bool zeros = true;
    while (in.read(bytes.data(), std::streamsize(bytes.size())) || in.gcount() > 0) {
        const std::size_t got = std::size_t(in.gcount());
        const std::size_t from = total == 0 ? head.size() : 0;
        if (total == 0) {
            EXPECT_EQ(bytes.substr(0, head.size()), head);
        }
        zeros = zeros && bytes.find_first_not_of('\0', from) >= got;
        total += got;
    }
    EXPECT_EQ(total, std::size_t(100) << 20);
    EXPECT_TRUE(zeros);
    // No temporary file left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files).size(), 1);
}

TEST_F(HostileConfig, TheFuzzCorporasIconFilesAsItemIconsAndProgramsPaintAndAreReleased) {
    const std::vector<std::string> files = CorpusIconFiles(dir);
    ASSERT_GE(files.size(), 18u);
    // Each file twice: as an item's icon file (its first icon) and as a
    // program without an icon file (its fourth icon, which few hold).
    std::string ini = "[Main Dock]\nNumber Of Items=" + std::to_string(2 * files.size()) + "\n";
    int n = 0;
    for (const std::string& file : files) {
        ini += "Item #" + std::to_string(++n) + "=" + file + ",0," + file + ",,,,0,1~\n";
        ini += "Item #" + std::to_string(++n) + "=,3," + file + ",,,,0,1~\n";
    }
    dir.Write("quaylet.ini", ini);

    StartAndUse();
    EXPECT_EQ(m_loaded, n);
    EXPECT_TRUE(Warned());
    EXPECT_GT(services.icons.LiveHandles(), 0u);
    Close();
    EXPECT_EQ(Value("Preferences", "Drop Files"), "0");
}

} // namespace
} // namespace docktest
