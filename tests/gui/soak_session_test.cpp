// A long seeded session of random dock operations through the dock
// window's message map: appends, inserts, deletes, edits answered with
// random texts, the drop-mode commands, Preferences changes and real drops
// in both modes. After every step quaylet.ini, read through the real
// profile engine, and the dock's own list must match a model of what
// [Main Dock] and [Preferences] hold, and no icon handle may be left over.
// A second session runs beside quaylet-profile and an editor of each kind in
// turn, each saving a key of its own, and counts the saves lost on either
// side. A third chooses each command from the dock's real menus while an
// outside editor saves a change of its own under the open menu or dialog.
// QUAYLET_SOAK_SEED repeats a session, QUAYLET_SOAK_STEPS lengthens it.

#include "config/item_line.h"
#include "dialog_test_support.h"
#include "dock_test_support.h"
#include "dock_use_support.h"
#include "outside_writer.h"
#include "platform/text/text.h"
#include "res/dialogs.h"
#include "res/menus.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace docktest {
namespace {

using dialogtest::Control;
using dialogtest::WhenModal;
using res::CommandId;

// The eight stored fields of an item, as the model keeps them.
struct Fields {
    std::string iconFile;
    int iconIndex = -1;
    std::string program;
    std::string params;
    std::string workDir;
    std::string sound;
    int prompt = 0;
    int show = 1;

    bool operator==(const Fields&) const = default;

    static Fields Of(const CDockItem& item) {
        return {item.m_strIconFile, item.m_nIconIndex, item.m_strProgram,    item.m_strParams,
                item.m_strWorkDir,  item.m_strSound,   item.m_bPromptParams, item.m_nShowCmd};
    }
    std::string Describe() const {
        return "[" + iconFile + "|" + std::to_string(iconIndex) + "|" + program + "|" + params +
               "|" + workDir + "|" + sound + "|" + std::to_string(prompt) + "|" +
               std::to_string(show) + "]";
    }
};

// [Preferences] in the table's order, then what each key holds.
constexpr std::array<const char*, 8> kPrefKeys = {
    "Double Click On Dock", "Keep Dock In Front", "Drop Files",  "Prompt Upon Exiting Windows",
    "Enable Sound Support", "Dock Position",      "Dock Offset", "Button Size"};
enum Pref {
    kDoubleClick,
    kKeepInFront,
    kDropMode,
    kPromptOnExit,
    kSound,
    kPosition,
    kOffset,
    kSize
};

// What quaylet.ini and the dock must hold after each step.
struct Model {
    std::vector<Fields> items;
    std::map<int, Fields> fileLines; // every line written, also beyond the count
    int fileCount = 0;
    std::array<int, 8> prefs = {1, 0, 1, 1, 1, 0, 0, 50};

    void Store(int index) { fileLines[index] = items[static_cast<std::size_t>(index)]; }
    void StoreFrom(int first, int end) {
        for (int k = first; k < end; ++k)
            Store(k);
    }
};

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The session: the dock over a quaylet.ini of its own, the seeded random
// source, the model, and the real profile and icon services it is checked
// through. Starts, sounds, help and message boxes are recorded.
class SoakSession : public ::testing::Test {
protected:
    SoakSession()
        : m_seed(static_cast<unsigned>(EnvNumber(
              "QUAYLET_SOAK_SEED",
              static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() &
                               0x7fffffff)))),
          m_random(m_seed) {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    // A short text of the bytes that trouble an item line and a profile:
    // separators, quotes, tildes, blanks and bytes that are no UTF-8.
    std::string RandomText() {
        static const std::string kBytes = "ab/xyz09 ,\"~;=[]\\\t\xe9\xff\xc3\xa9";
        std::string text;
        for (int n = Pick(0, 12); n > 0; --n)
            text += kBytes[static_cast<std::size_t>(Pick(0, int(kBytes.size()) - 1))];
        return text;
    }

    void WriteStartFile() {
        for (int k = 0; k < 3; ++k) {
            CDockItem item;
            item.m_strProgram = "/bin/item" + std::to_string(k);
            item.m_strParams = "-n " + std::to_string(k);
            m_model.items.push_back(Fields::Of(item));
        }
        WriteModelFile();
    }

    // quaylet.ini as the model and the outside writers' last saves say,
    // with no line beyond the count. Unless an outside editor saves it, the
    // dock reads it at once.
    enum class Writer { kTest, kOutsideEditor };
    void WriteModelFile(Writer writer = Writer::kTest) {
        std::string ini = "[Preferences]\n";
        for (std::size_t k = 0; k < kPrefKeys.size(); ++k)
            ini += std::string(kPrefKeys[k]) + "=" + std::to_string(m_model.prefs[k]) + "\n";
        ini += "INI Version=4.0\n[Main Dock]\nNumber Of Items=" + std::to_string(Items()) + "\n";
        for (int k = 0; k < Items(); ++k) {
            const Fields& f = m_model.items[std::size_t(k)];
            CDockItem item;
            item.m_strIconFile = f.iconFile;
            item.m_nIconIndex = static_cast<std::int16_t>(f.iconIndex);
            item.m_strProgram = f.program;
            item.m_strParams = f.params;
            item.m_strWorkDir = f.workDir;
            item.m_strSound = f.sound;
            item.m_bPromptParams = static_cast<std::int16_t>(f.prompt);
            item.m_nShowCmd = static_cast<std::int16_t>(f.show);
            ini += config::ItemKey(k) + "=" + config::FormatItemLine(item) + "\n";
        }
        for (const auto& writer : m_writers)
            ini +=
                "[" + writer->Section() + "]\nSave=" + std::to_string(writer->LastSaved()) + "\n";
        m_model.fileCount = Items();
        m_model.fileLines.clear();
        m_model.StoreFrom(0, Items());
        m_dir.Write("quaylet.ini", ini);
        // Read at once, as the watch would have it read soon: the next step
        // must not start from what an editor's lost save left in the dock.
        if (m_dock && writer == Writer::kTest)
            m_dock->Reload();
    }

    bool IsWriterSection(const std::string& header) const {
        return std::any_of(m_writers.begin(), m_writers.end(), [&header](const auto& writer) {
            return header == "[" + writer->Section() + "]";
        });
    }

    int ButtonSize() const { return m_model.prefs[kSize]; }
    int Items() const { return static_cast<int>(m_model.items.size()); }
    bool IsItem(int cur) const { return cur >= 0 && cur < Items(); }

    void Command(CommandId id) {
        if (m_chooseFromMenu)
            ChooseFromMenu(id);
        else
            m_dock->SendMessage(ui::Message::Command(id));
    }

    // Where an outside editor saves its change during a step.
    enum class Open { kMenu, kDialog };
    void WhileOpen(Open open) {
        if (m_whileOpen && open == m_whileOpenIn)
            std::exchange(m_whileOpen, {})();
    }

    // Right-clicks the current item's button, or the logo for the dock's
    // own commands, and chooses ID's entry in the menu that opens.
    void ChooseFromMenu(CommandId id) {
        struct Entry {
            CommandId id;
            bool onItem;
            QStringList path;
        };
        const Entry entries[] = {
            {CommandId::kAppendItem, true, {"&Append Item"}},
            {CommandId::kInsertItem, true, {"&Insert Item"}},
            {CommandId::kDeleteItem, true, {"&Delete Item"}},
            {CommandId::kEditItem, true, {"&Edit Item..."}},
            {CommandId::kPreferences, false, {"&Preferences..."}},
            {CommandId::kDropModeReplace,
             false,
             {"&Drag && Drop Mode", "Selection &Replaces Current Program"}},
            {CommandId::kDropModeParams,
             false,
             {"&Drag && Drop Mode", "Starts with Se&lections as Parameters"}},
        };
        const auto entry = std::find_if(std::begin(entries), std::end(entries),
                                        [id](const Entry& e) { return e.id == id; });
        ASSERT_NE(entry, std::end(entries));
        const int button = entry->onItem ? m_dock->m_nCurItem + 1 : 0;
        WhenPopup([this, path = entry->path](QMenu* menu) {
            WhileOpen(Open::kMenu);
            Choose(menu, path);
        });
        QTest::mouseClick(WidgetOf(*m_dock)->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          QPoint(ButtonSize() / 2, button * ButtonSize() + ButtonSize() / 2));
    }

    bool HasRoom() {
        return Items() < m_dock->CountFittingButtons() + 1 && Items() < CDockItemList::kMaxItems;
    }

    // Append and insert: a new empty item, or the no-room message.
    void AddItem(int cur, bool append) {
        const bool room = HasRoom();
        const std::size_t boxes = m_parts.recorder.Calls("box").size();
        Command(append ? CommandId::kAppendItem : CommandId::kInsertItem);
        if (!append && !IsItem(cur))
            return;
        if (!room) {
            m_expectedBoxes = boxes + 1;
            return;
        }
        const int at = append ? Items() : cur;
        m_model.items.insert(m_model.items.begin() + at, Fields{});
        m_model.StoreFrom(at, Items());
        m_model.fileCount = Items();
        if (IsItem(cur))
            m_model.Store(cur);
    }

    void DeleteItem(int cur) {
        Command(CommandId::kDeleteItem);
        if (Items() <= 1 || !IsItem(cur))
            return;
        m_model.items.erase(m_model.items.begin() + cur);
        m_model.StoreFrom(cur, Items());
        m_model.fileCount = Items();
    }

    void EditItem(int cur) {
        Fields typed = IsItem(cur) ? m_model.items[std::size_t(cur)] : Fields{};
        typed.program = RandomText();
        typed.workDir = RandomText();
        typed.params = RandomText();
        typed.prompt = Pick(0, 1);
        typed.show = Chance(50) ? 7 : 1;
        const bool ok = Chance(80);
        if (IsItem(cur))
            WhenModal<QDialog>([this, typed, ok](QDialog* d) {
                WhileOpen(Open::kDialog);
                Control<QLineEdit>(d, res::kEditItemProgram)
                    ->setText(platform::ToQString(typed.program));
                Control<QLineEdit>(d, res::kEditItemWorkDir)
                    ->setText(platform::ToQString(typed.workDir));
                Control<QLineEdit>(d, res::kEditItemParams)
                    ->setText(platform::ToQString(typed.params));
                Control<QCheckBox>(d, res::kEditItemPrompt)->setChecked(typed.prompt == 1);
                Control<QCheckBox>(d, res::kEditItemMinimized)->setChecked(typed.show == 7);
                Control<QPushButton>(d, ok ? res::kIdOk : res::kIdCancel)->click();
            });
        Command(CommandId::kEditItem);
        if (!IsItem(cur))
            return;
        if (ok)
            m_model.items[std::size_t(cur)] = typed;
        m_model.fileCount = Items();
        m_model.Store(cur);
    }

    // UNTOUCHED, when set, is a setting left as the dialog shows it (SHOWN),
    // which an outside editor changes while the dialog is open.
    void Preferences(int untouched = -1, int shown = 0) {
        const std::array<int, 8> before = m_model.prefs;
        std::array<int, 8> chosen = m_model.prefs;
        chosen[kDoubleClick] = Pick(0, 1);
        chosen[kKeepInFront] = Pick(0, 1);
        chosen[kDropMode] = Pick(0, 1);
        chosen[kPromptOnExit] = Pick(0, 1);
        chosen[kSound] = Pick(0, 1);
        chosen[kPosition] = Pick(0, 1);
        chosen[kOffset] = Pick(0, 300);
        constexpr std::array kSizes{40, 50, 80};
        int row = Pick(0, 2);
        if (untouched >= 0)
            chosen[std::size_t(untouched)] = shown;
        if (untouched == kSize)
            row = int(std::find(kSizes.begin(), kSizes.end(), shown) - kSizes.begin());
        chosen[kSize] = kSizes[std::size_t(row)];
        const bool ok = Chance(85);
        WhenModal<QDialog>([this, chosen, row, ok](QDialog* d) {
            WhileOpen(Open::kDialog);
            Control<QAbstractButton>(d, chosen[kDoubleClick] ? res::kPrefsDoubleClick
                                                             : res::kPrefsSingleClick)
                ->click();
            Control<QAbstractButton>(d, chosen[kDropMode] ? res::kPrefsDropParams
                                                          : res::kPrefsDropReplaces)
                ->click();
            Control<QAbstractButton>(d, chosen[kPosition] ? res::kPrefsLeft : res::kPrefsRight)
                ->click();
            Control<QCheckBox>(d, res::kPrefsKeepInFront)->setChecked(chosen[kKeepInFront] == 1);
            Control<QCheckBox>(d, res::kPrefsConfirmExit)->setChecked(chosen[kPromptOnExit] == 1);
            Control<QCheckBox>(d, res::kPrefsSound)->setChecked(chosen[kSound] == 1);
            Control<QLineEdit>(d, res::kPrefsOffset)->setText(QString::number(chosen[kOffset]));
            Control<QListWidget>(d, res::kPrefsSizeList)->setCurrentRow(row);
            Control<QPushButton>(d, ok ? res::kIdOk : res::kIdCancel)->click();
        });
        Command(CommandId::kPreferences);
        if (ok)
            m_model.prefs = chosen;
        if (untouched >= 0)
            m_model.prefs[std::size_t(untouched)] = before[std::size_t(untouched)];
    }

    void DropMode() {
        const int mode = Pick(0, 1);
        Command(mode ? CommandId::kDropModeParams : CommandId::kDropModeReplace);
        m_model.prefs[kDropMode] = mode;
    }

    // Names as a file manager's drop brings them: blanks, commas, quotes,
    // tildes, now and then a line break, and real icon files.
    std::string RandomDroppedName() {
        switch (Pick(0, 5)) {
        case 0:
            return m_iconFiles[0];
        case 1:
            return m_iconFiles[1];
        case 2:
            return m_dir / "two\nlines";
        default: {
            std::string name = m_dir / "d";
            for (int n = Pick(1, 8); n > 0; --n)
                name += " ,\"~ab'"[std::size_t(Pick(0, 6))];
            return name;
        }
        }
    }

    // A real drop of 1 to 3 names on the logo button, an item or below
    // the last one.
    void Drop() {
        std::vector<std::string> names;
        for (int n = Pick(1, 3); n > 0; --n)
            names.push_back(RandomDroppedName());
        const int target = Pick(-1, Items());
        const int y = (target + 1) * ButtonSize() + Pick(0, ButtonSize() - 1);
        QByteArray list;
        for (const std::string& name : names)
            list += QUrl::fromLocalFile(platform::ToQString(name)).toEncoded() + "\r\n";
        QMimeData mime;
        mime.setData("text/uri-list", list);

        // An item without a program takes the drop in either mode.
        const bool replace = m_model.prefs[kDropMode] == 0 ||
                             (IsItem(target) && m_model.items[std::size_t(target)].program.empty());
        if (IsItem(target) && !replace && m_model.items[std::size_t(target)].prompt != 0)
            WhenModal<QDialog>([](QDialog* d) { d->reject(); });
        QWindow* window = WidgetOf(*m_dock)->windowHandle();
        const QPoint at(ButtonSize() / 2, y);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);

        if (!IsItem(target) || !replace || names[0].find('\n') != std::string::npos)
            return;
        Fields& item = m_model.items[std::size_t(target)];
        item = {names[0], 0, names[0], "", "", item.sound, 0, 1};
        m_model.Store(target);
    }

    // One random operation; what it was, for a failure's message.
    std::string Step() {
        const int cur = Pick(-1, Items() - 1);
        m_dock->m_nCurItem = static_cast<std::int16_t>(cur);
        const int what = Pick(0, 99);
        std::string name;
        if (what < 14) {
            name = "append";
            AddItem(cur, true);
        } else if (what < 28) {
            name = "insert";
            AddItem(cur, false);
        } else if (what < 50) {
            name = "delete";
            DeleteItem(cur);
        } else if (what < 68) {
            name = "edit";
            EditItem(cur);
        } else if (what < 76) {
            name = "drop mode";
            DropMode();
        } else if (what < 84) {
            name = "preferences";
            Preferences();
        } else {
            name = "drop";
            Drop();
        }
        m_dock->UpdateWindow();
        return name + " at " + std::to_string(cur);
    }

    std::string Value(const char* section, const std::string& key) {
        return m_parts.profile.GetPrivateProfileString(section, key, "<none>", "quaylet.ini");
    }

    int IconsHeld() const {
        int held = 0;
        for (int k = 0; k < m_dock->m_itemList.m_nItems; ++k)
            held += m_dock->m_itemList.m_items[std::size_t(k)]->m_hIcon ? 1 : 0;
        return held;
    }

    // Every line of the file is one of the two section headers, each once,
    // or a key of its section, each once.
    ::testing::AssertionResult WellFormed() {
        std::istringstream file(m_dir.Read("quaylet.ini"));
        std::set<std::string> seen;
        std::string section, line;
        while (std::getline(file, line)) {
            if (line == "[Preferences]" || line == "[Main Dock]" || IsWriterSection(line)) {
                section = line;
                if (!seen.insert(line).second)
                    return ::testing::AssertionFailure() << "a second " << line;
                continue;
            }
            const std::string key = line.substr(0, line.find('='));
            const bool known =
                section == "[Main Dock]" ? key == "Number Of Items" || key.starts_with("Item #")
                : section == "[Preferences]"
                    ? key == "INI Version" ||
                          std::find(kPrefKeys.begin(), kPrefKeys.end(), key) != kPrefKeys.end()
                    : IsWriterSection(section) && key == "Save";
            if (line.find('=') == std::string::npos || !known || !seen.insert(section + key).second)
                return ::testing::AssertionFailure() << "a stray line: " << line;
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Matches() {
        if (auto formed = WellFormed(); !formed)
            return formed;
        for (std::size_t k = 0; k < kPrefKeys.size(); ++k)
            if (Value("Preferences", kPrefKeys[k]) != std::to_string(m_model.prefs[k]))
                return ::testing::AssertionFailure()
                       << kPrefKeys[k] << " is " << Value("Preferences", kPrefKeys[k])
                       << ", the model says " << m_model.prefs[k];
        if (Value("Preferences", "INI Version") != "4.0")
            return ::testing::AssertionFailure() << "INI Version lost";
        if (Value("Main Dock", "Number Of Items") != std::to_string(m_model.fileCount))
            return ::testing::AssertionFailure()
                   << "count " << Value("Main Dock", "Number Of Items") << ", the model says "
                   << m_model.fileCount;
        for (const auto& [index, fields] : m_model.fileLines) {
            CDockItem read;
            config::ParseItemLine(Value("Main Dock", config::ItemKey(index)), read);
            if (!(Fields::Of(read) == fields))
                return ::testing::AssertionFailure()
                       << config::ItemKey(index) << " reads " << Fields::Of(read).Describe()
                       << ", the model says " << fields.Describe();
        }
        if (Value("Main Dock", config::ItemKey(int(m_model.fileLines.size()))) != "<none>")
            return ::testing::AssertionFailure() << "a line past every written one";
        if (m_dock->m_itemList.m_nItems != Items())
            return ::testing::AssertionFailure() << "the dock holds " << m_dock->m_itemList.m_nItems
                                                 << " items, the model " << Items();
        for (int k = 0; k < Items(); ++k) {
            const Fields held = Fields::Of(*m_dock->m_itemList.m_items[std::size_t(k)]);
            if (!(held == m_model.items[std::size_t(k)]))
                return ::testing::AssertionFailure()
                       << "item " << k << " holds " << held.Describe() << ", the model "
                       << m_model.items[std::size_t(k)].Describe();
        }
        if (m_parts.recorder.Calls("box").size() != m_expectedBoxes)
            return ::testing::AssertionFailure()
                   << "message box: " << m_parts.recorder.Calls("box").back().text;
        const std::size_t handles = m_parts.icons.LiveHandles();
        if (handles != m_baseHandles + std::size_t(IconsHeld()))
            return ::testing::AssertionFailure()
                   << handles << " icon handles live, " << m_baseHandles << " + " << IconsHeld()
                   << " held";
        return ::testing::AssertionSuccess();
    }

    unsigned m_seed;
    std::mt19937 m_random;
    TempDir m_dir;
    TestServices m_parts{m_dir};
    test_support::Recorder m_recorder;
    platform::Services m_services{
        m_parts.profile, m_parts.icons, m_recorder,          m_recorder,     m_parts.recorder,
        m_parts.session, m_recorder,    m_parts.fileChooser, m_parts.screen, m_parts.fileWatcher};
    // The dock shown over the start file, its icon files written.
    void StartSession() {
        // Tall enough that the 50-item limit refuses as well as the screen.
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(640, 3000));
        m_iconFiles = {WriteIconFile(m_dir, "my icon.png", qRgb(200, 0, 0), 2),
                       WriteIconFile(m_dir, "a,b~1.png", qRgb(0, 0, 200), 4)};
        WriteStartFile();
        m_dock = new CDockWnd(m_services);
        m_dock->ShowWindow(SW_SHOWNORMAL);
        m_dock->UpdateWindow();
        m_baseHandles = m_parts.icons.LiveHandles() - std::size_t(IconsHeld());
        ASSERT_TRUE(Matches()) << "at the start";
    }

    Model m_model;
    CDockWnd* m_dock = nullptr;
    std::vector<std::string> m_iconFiles;
    std::size_t m_baseHandles = 0;
    std::size_t m_expectedBoxes = 0;
    std::vector<std::unique_ptr<test_support::OutsideWriter>> m_writers;
    bool m_chooseFromMenu = false;
    std::function<void()> m_whileOpen;
    Open m_whileOpenIn = Open::kMenu;
};

TEST_F(SoakSession, EveryStepLeavesTheFileAndTheDockAsTheModelSays) {
    const int steps = EnvNumber("QUAYLET_SOAK_STEPS", 1000);
    std::cout << "seed " << m_seed << " (QUAYLET_SOAK_SEED), " << steps << " steps\n";
    RecordProperty("seed", static_cast<int>(m_seed));
    StartSession();

    std::size_t peakHandles = 0;
    std::map<std::string, int> kinds;
    for (int step = 1; step <= steps; ++step) {
        const std::string what = Step();
        ASSERT_TRUE(Matches()) << "step " << step << " (" << what << "), seed " << m_seed;
        peakHandles = std::max(peakHandles, m_parts.icons.LiveHandles());
        ++kinds[what.substr(0, what.find(" at "))];
    }
    std::cout << steps << " steps checked:";
    for (const auto& [kind, count] : kinds)
        std::cout << " " << count << " " << kind << ",";
    std::cout << " " << m_parts.recorder.Calls("box").size() << " refused for room, "
              << m_recorder.calls.size() << " starts; " << Items()
              << " items at the end; icon handles " << m_baseHandles << " without items, at most "
              << peakHandles << "\n";

    // Closing writes [Preferences] once more and frees every handle the
    // items held.
    DestroyDock(m_dock);
    EXPECT_EQ(Value("Preferences", "Button Size"), std::to_string(m_model.prefs[kSize]));
    EXPECT_EQ(m_parts.icons.LiveHandles(), 0u);
}

// Each step runs while quaylet-profile and one editor save, the renaming
// editor for the first half of the session and the in-place one for the
// second; then they pause and the file must hold the dock's state and each
// writer's last save. A save lost on either side is counted, and the file is
// written afresh from the model so that the next step starts from a known
// state.
TEST_F(SoakSession, OutsideWritersAndTheDockLoseNoSave) {
    using test_support::OutsideWriter;
    using test_support::SaveKind;
    const int steps = EnvNumber("QUAYLET_SOAK_STEPS", 300);
    std::cout << "seed " << m_seed << " (QUAYLET_SOAK_SEED), " << steps << " steps\n";
    StartSession();
    for (const auto& [kind, section] : {std::pair{SaveKind::kProfileTool, "Profile Tool"},
                                        std::pair{SaveKind::kRename, "Rename Editor"},
                                        std::pair{SaveKind::kInPlace, "In Place Editor"}})
        m_writers.push_back(
            std::make_unique<OutsideWriter>(kind, m_dir.Path(), section, QUAYLET_PROFILE_TOOL));
    WriteModelFile();

    int dockLost = 0;
    int editorsOverwrote = 0;
    std::vector<int> writerLost(m_writers.size());
    std::string firstLoss;
    for (int step = 1; step <= steps; ++step) {
        OutsideWriter& editor = *m_writers[step <= steps / 2 ? 1 : 2];
        const std::vector<OutsideWriter*> running = {m_writers[0].get(), &editor};
        const int overwrites = editor.Overwrites();
        for (OutsideWriter* writer : running)
            writer->Run();
        const std::string what = Step();
        for (OutsideWriter* writer : running)
            writer->Pause();
        // A step in which the editor itself threw away a save proves nothing
        // about the dock: the file starts afresh.
        if (editor.Overwrites() != overwrites) {
            ++editorsOverwrote;
            WriteModelFile();
            continue;
        }
        bool lost = false;
        if (const auto held = Matches(); !held) {
            ++dockLost;
            lost = true;
            if (firstLoss.empty())
                firstLoss = "step " + std::to_string(step) + " (" + what + "): " + held.message();
            // A write the dock could not make it reports in a box.
            const auto boxes = m_parts.recorder.Calls("box");
            if (firstLoss.find("box:") == std::string::npos && boxes.size() > m_expectedBoxes)
                firstLoss += "; message box: " + boxes.back().text;
        }
        for (std::size_t w = 0; w < m_writers.size(); ++w) {
            const OutsideWriter& writer = *m_writers[w];
            if (Value(writer.Section().c_str(), "Save") != std::to_string(writer.LastSaved())) {
                ++writerLost[w];
                lost = true;
            }
        }
        if (lost)
            WriteModelFile();
    }
    std::cout << steps << " steps: the dock's state lost after " << dockLost << ";";
    std::cout << " " << editorsOverwrote << " steps left out, in which an editor overwrote a save;";
    for (std::size_t w = 0; w < m_writers.size(); ++w)
        std::cout << " " << m_writers[w]->Section() << " " << writerLost[w] << " of "
                  << m_writers[w]->LastSaved() << " saves lost,";
    std::cout << "\n";
    EXPECT_EQ(dockLost, 0) << "first: " << firstLoss << ", seed " << m_seed;
    for (std::size_t w = 0; w < m_writers.size(); ++w)
        EXPECT_EQ(writerLost[w], 0) << m_writers[w]->Section() << ", seed " << m_seed;
    DestroyDock(m_dock);
}

// Each round opens the item menu, the main menu or a dialog over it, an
// outside editor saves a change while it is open (another item's line, an
// item added, a setting the command does not touch), some rounds before the
// dock's watch has seen it, and then the command is chosen. The file and the
// dock must hold both the editor's change and the command's.
TEST_F(SoakSession, CommandsChosenUnderAMenuOrDialogKeepAnOutsideSave) {
    const int rounds = EnvNumber("QUAYLET_SOAK_STEPS", 200);
    std::cout << "seed " << m_seed << " (QUAYLET_SOAK_SEED), " << rounds << " rounds\n";
    StartSession();
    m_chooseFromMenu = true;
    constexpr std::array<const char*, 6> kCommands = {"append", "insert",      "delete",
                                                      "edit",   "preferences", "drop mode"};
    constexpr std::array<const char*, 3> kEdits = {"an item line", "an item added", "a setting"};
    std::map<std::string, int> kinds;
    for (int round = 1; round <= rounds; ++round) {
        const int cur = Pick(0, Items() - 1);
        m_dock->m_nCurItem = static_cast<std::int16_t>(cur);
        const int command = Pick(0, int(kCommands.size()) - 1);
        const bool prefsStep = command == 4;
        m_whileOpenIn = prefsStep || (command == 3 && Chance(50)) ? Open::kDialog : Open::kMenu;

        // The editor's change, in the model now and in the file once the
        // menu or dialog is open.
        int edit = Pick(0, int(kEdits.size()) - 1);
        if (edit == 0 && Items() < 2)
            edit = 1;
        if (edit == 1 && Items() >= 30)
            edit = 0;
        Fields saved;
        saved.program = "/bin/outside" + std::to_string(round);
        saved.params = RandomText();
        const std::array<int, 8> shown = m_model.prefs;
        int untouched = -1;
        if (edit == 0) {
            int other = Pick(0, Items() - 2);
            other += other >= cur ? 1 : 0;
            m_model.items[std::size_t(other)] = saved;
        } else if (edit == 1) {
            m_model.items.push_back(saved);
        } else {
            // Append and insert keep the size and the offset, by which the
            // dock decides whether one more button fits.
            std::vector<int> keys = {kDoubleClick, kKeepInFront, kPromptOnExit, kSound, kPosition};
            if (command != 5)
                keys.push_back(kDropMode);
            if (command >= 2)
                keys.push_back(kOffset);
            if (prefsStep)
                keys.push_back(kSize);
            untouched = keys[std::size_t(Pick(0, int(keys.size()) - 1))];
            int& value = m_model.prefs[std::size_t(untouched)];
            value = untouched == kOffset ? (value + Pick(1, 200)) % 300
                    : untouched == kSize ? (value == 80 ? 40 : value + (value == 40 ? 10 : 30))
                                         : 1 - value;
        }
        m_whileOpen = [this] {
            WriteModelFile(Writer::kOutsideEditor);
            // The watch's event is read inside the menu's or dialog's loop,
            // or, some rounds, only after the command.
            QTest::qWait(Pick(0, 1) ? 0 : 100);
        };

        switch (command) {
        case 0:
        case 1:
            AddItem(cur, command == 0);
            break;
        case 2:
            DeleteItem(cur);
            break;
        case 3:
            EditItem(cur);
            break;
        case 4:
            Preferences(untouched, shown[std::size_t(std::max(untouched, 0))]);
            break;
        default:
            DropMode();
            break;
        }
        const std::string what = std::string(kCommands[std::size_t(command)]) + " at " +
                                 std::to_string(cur) + " with " + kEdits[std::size_t(edit)] +
                                 " saved under the " +
                                 (m_whileOpenIn == Open::kMenu ? "menu" : "dialog");
        ASSERT_FALSE(m_whileOpen) << "round " << round << " (" << what << "): nothing opened";
        // A reload the menu or dialog held back runs once it has closed.
        if (!QTest::qWaitFor([this] { return bool(Matches()); }, 2000)) {
            ASSERT_TRUE(Matches()) << "round " << round << " (" << what << "), seed " << m_seed;
        }
        ++kinds[std::string(kCommands[std::size_t(command)]) + " / " + kEdits[std::size_t(edit)]];
    }
    std::cout << rounds << " rounds checked, none lost:";
    for (const auto& [kind, count] : kinds)
        std::cout << " " << count << " " << kind << ",";
    std::cout << " " << Items() << " items at the end\n";
    DestroyDock(m_dock);
}

} // namespace
} // namespace docktest
