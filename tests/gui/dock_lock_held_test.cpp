// Another program holds quaylet.ini's lock file while the dock runs each
// kind of command that writes: a child process takes .quaylet.ini.lock with
// flock for a seeded random 0.5 to 5 seconds as the command starts, over
// several rounds. A command that got the lock within its wait saved all of
// it; one that did not said so in one message box naming the file and left
// the file as it was, and once the lock is free the same command saves
// again. How long the dock stayed away from its event loop is printed per
// kind, never checked. QUAYLET_LOCK_SEED repeats a campaign.

#include "config/item_line.h"
#include "dock_use_support.h"
#include "res/dialogs.h"

#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace docktest {
namespace {

using res::CommandId;
using Seconds = std::chrono::duration<double>;

// A child process that holds .quaylet.ini.lock from Take until it has slept
// its time or is let go.
class LockHolder final {
public:
    explicit LockHolder(std::string lockPath) : m_path(std::move(lockPath)) {}
    ~LockHolder() { LetGo(); }

    // Returns once the child holds the lock.
    void Take(std::chrono::milliseconds hold) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT, 0600);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "1", 1) != 1)
                ::_exit(1);
            ::usleep(static_cast<useconds_t>(hold.count()) * 1000);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool locked = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(locked) << "the holder did not take the lock";
    }

    // Ends the child, freeing the lock, if it still runs.
    void LetGo() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    const std::string m_path;
    pid_t m_pid = -1;
};

// The longest time between two turns of the event loop while it runs, as
// a timer that fires every two milliseconds sees it.
class LongestStall final {
public:
    LongestStall() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(2);
        m_clock.start();
    }
    Seconds Stop() {
        Tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void Tick() {
        m_longest = std::max(m_longest, Seconds(m_clock.nsecsElapsed() / 1e9 - m_last));
        m_last = m_clock.nsecsElapsed() / 1e9;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    Seconds m_longest{0};
};

// The keys of [Preferences] and the dock's fields they hold.
const std::pair<const char*, std::int16_t CDockPrefs::*> kPrefFields[] = {
    {"Double Click On Dock", &CDockPrefs::m_bDoubleClick},
    {"Keep Dock In Front", &CDockPrefs::m_bKeepInFront},
    {"Drop Files", &CDockPrefs::m_nDropMode},
    {"Prompt Upon Exiting Windows", &CDockPrefs::m_bPromptOnExit},
    {"Enable Sound Support", &CDockPrefs::m_bSoundEnabled},
    {"Dock Position", &CDockPrefs::m_nDockPosition},
    {"Dock Offset", &CDockPrefs::m_nDockOffset},
    {"Button Size", &CDockPrefs::m_nButtonSize},
};

class DockLockHeld : public DockUse {
protected:
    std::string Value(const std::string& section, const std::string& key) {
        return parts.profile.GetPrivateProfileString(section, key, "<none>", "quaylet.ini");
    }

    // quaylet.ini holds what the dock holds: the count, every item's line
    // and every preference.
    ::testing::AssertionResult FileHoldsTheDock(const CDockWnd& dock) {
        const CDockItemList& list = dock.m_itemList;
        if (Value("Main Dock", "Number Of Items") != std::to_string(list.m_nItems))
            return ::testing::AssertionFailure()
                   << "the count is " << Value("Main Dock", "Number Of Items")
                   << ", the dock holds " << list.m_nItems;
        for (int n = 0; n < list.m_nItems; ++n)
            if (const std::string line = Value("Main Dock", config::ItemKey(n));
                line != config::FormatItemLine(*list.m_items[std::size_t(n)]))
                return ::testing::AssertionFailure()
                       << config::ItemKey(n) << " is " << line << ", the dock holds "
                       << config::FormatItemLine(*list.m_items[std::size_t(n)]);
        for (const auto& [key, field] : kPrefFields)
            if (Value("Preferences", key) != std::to_string(dock.m_prefs.*field))
                return ::testing::AssertionFailure() << key << " is " << Value("Preferences", key)
                                                     << ", the dock holds " << dock.m_prefs.*field;
        return ::testing::AssertionSuccess();
    }

    // A drop of NAME on the first item, as a file manager's drop arrives.
    void DropOnFirstItem(CDockWnd& dock, const std::string& name) {
        QMimeData mime;
        mime.setData("text/uri-list",
                     QUrl::fromLocalFile(QString::fromStdString(name)).toEncoded() + "\r\n");
        const QPoint at = ButtonCentre(1);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window(), &drop);
        EXPECT_EQ(dock.m_itemList.m_items[0]->m_strProgram, name);
    }
};

// Each kind of command with the lock held elsewhere, three rounds of each in
// a seeded order.
TEST_F(DockLockHeld, EveryCommandSavesAllOrSaysSoOnceWhileAnotherProgramHoldsTheLock) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(640, 3000));
    const char* seedText = std::getenv("QUAYLET_LOCK_SEED");
    const unsigned seed =
        seedText && *seedText
            ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
            : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::cout << "seed " << seed << " (QUAYLET_LOCK_SEED)\n";
    RecordProperty("seed", static_cast<int>(seed & 0x7fffffff));
    std::mt19937 random(seed);

    std::string prefs;
    for (const auto& [key, field] : kPrefFields)
        prefs += std::string(key) + "=" + (field == &CDockPrefs::m_nButtonSize ? "50" : "0") + "\n";
    CDockWnd& dock = MakeDock(prefs, {",-1,/bin/item1,,,,0,1~", ",-1,/bin/item2,,,,0,1~",
                                      ",-1,/bin/item3,,,,0,1~", ",-1,/bin/item4,,,,0,1~"});
    int serial = 0;
    struct Kind {
        const char* name;
        std::function<void()> command;
    };
    const Kind kinds[] = {
        {"append",
         [&] {
             dock.m_nCurItem = 1;
             dock.SendMessage(ui::Message::Command(CommandId::kAppendItem));
         }},
        {"insert",
         [&] {
             dock.m_nCurItem = 0;
             dock.SendMessage(ui::Message::Command(CommandId::kInsertItem));
         }},
        {"delete",
         [&] {
             dock.m_nCurItem = static_cast<std::int16_t>(dock.m_itemList.m_nItems - 1);
             dock.SendMessage(ui::Message::Command(CommandId::kDeleteItem));
         }},
        {"edit item OK",
         [&] {
             const QString params = "-n " + QString::number(++serial);
             dialogtest::WhenModal<QDialog>([params](QDialog* dialog) {
                 dialogtest::Control<QLineEdit>(dialog, res::kEditItemParams)->setText(params);
                 dialogtest::Control<QPushButton>(dialog, res::kIdOk)->click();
             });
             dock.m_nCurItem = 1;
             dock.SendMessage(ui::Message::Command(CommandId::kEditItem));
         }},
        {"preferences OK",
         [&] {
             const QString offset = QString::number((dock.m_prefs.m_nDockOffset + 7) % 200);
             dialogtest::WhenModal<QDialog>([offset](QDialog* dialog) {
                 dialogtest::Control<QLineEdit>(dialog, res::kPrefsOffset)->setText(offset);
                 dialogtest::Control<QPushButton>(dialog, res::kIdOk)->click();
             });
             dock.SendMessage(ui::Message::Command(CommandId::kPreferences));
         }},
        {"drop mode",
         [&] {
             dock.SendMessage(ui::Message::Command(dock.m_prefs.m_nDropMode
                                                       ? CommandId::kDropModeReplace
                                                       : CommandId::kDropModeParams));
         }},
        {"drop replacing a program",
         [&] { DropOnFirstItem(dock, dir / ("dropped " + std::to_string(++serial))); }},
    };
    constexpr int kRounds = 3;
    std::vector<const Kind*> order;
    for (int round = 0; round < kRounds; ++round)
        for (const Kind& kind : kinds)
            order.push_back(&kind);
    std::shuffle(order.begin(), order.end(), random);

    struct Figures {
        Seconds longest{0};
        int saved = 0;
        int refused = 0;
    };
    std::map<std::string, Figures> figures;
    LockHolder holder(dir / ".quaylet.ini.lock");
    for (const Kind* kind : order) {
        SCOPED_TRACE(kind->name);
        // Only the replace mode gives the first item the dropped program.
        if (std::string(kind->name).starts_with("drop replacing") && dock.m_prefs.m_nDropMode)
            dock.SendMessage(ui::Message::Command(CommandId::kDropModeReplace));
        const std::string before = dir.Read("quaylet.ini");
        const auto hold =
            std::chrono::milliseconds(std::uniform_int_distribution<int>(500, 5000)(random));
        holder.Take(hold);
        std::vector<EveryMessageBox::Box> boxes;
        Seconds busy{0};
        {
            EveryMessageBox answer;
            LongestStall stall;
            kind->command();
            busy = stall.Stop();
            boxes = answer.boxes;
        }
        holder.LetGo();
        Figures& figure = figures[kind->name];
        figure.longest = std::max(figure.longest, busy);
        if (boxes.empty()) {
            ++figure.saved;
            EXPECT_TRUE(FileHoldsTheDock(dock)) << "held " << hold.count() << " ms";
            continue;
        }
        ++figure.refused;
        ASSERT_EQ(boxes.size(), 1u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("quaylet.ini could not be saved"), std::string::npos)
            << boxes[0].text;
        EXPECT_EQ(dir.Read("quaylet.ini"), before) << "held " << hold.count() << " ms";
        // Back to the file as it is, then the same command with the lock
        // free: it saves all of it and says nothing.
        dock.Reload();
        ASSERT_TRUE(FileHoldsTheDock(dock));
        EveryMessageBox answer;
        kind->command();
        EXPECT_TRUE(answer.boxes.empty()) << answer.boxes[0].text;
        EXPECT_TRUE(FileHoldsTheDock(dock)) << "after the lock was free again";
    }

    Seconds longest{0};
    std::cout << std::fixed << std::setprecision(2);
    for (const auto& [name, figure] : figures) {
        std::cout << name << ": longest busy " << figure.longest.count() << " s, " << figure.saved
                  << " saved, " << figure.refused << " refused\n";
        longest = std::max(longest, figure.longest);
    }
    std::cout << order.size() << " commands with the lock held: the dock answered within "
              << longest.count() << " s every time\n";
}

} // namespace
} // namespace docktest
