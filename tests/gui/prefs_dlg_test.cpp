// The Preferences dialog on the offscreen platform, driven by control id
// over the real profile engine: every setting shown from the record, taken
// back at OK and written as the whole section, values the dialog cannot
// show kept, the offset box's texts, Cancel writing nothing, and help.
#include "config/dock_prefs.h"
#include "dialogs/prefs_dlg.h"
#include "item_dialog_test_support.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <fstream>
#include <sstream>

namespace {

using namespace itemtest;

// The eight settings in the order of the section.
struct Settings {
    std::int16_t doubleClick, keepInFront, dropMode, promptOnExit, soundEnabled, position, offset,
        buttonSize;
    friend bool operator==(const Settings&, const Settings&) = default;
};

constexpr Settings kDefaults{1, 0, 1, 1, 1, 0, 0, 50};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << s.doubleClick << ',' << s.keepInFront << ',' << s.dropMode << ','
               << s.promptOnExit << ',' << s.soundEnabled << ',' << s.position << ',' << s.offset
               << ',' << s.buttonSize;
}

// What the dialog shows of them.
struct Shown {
    bool single, dbl;
    std::string offset;
    bool replaces, params, left, right, front, confirm, sound;
    int row; // -1: none selected
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.single << s.dbl << " '" << s.offset << "' " << s.replaces << s.params << ' '
               << s.left << s.right << ' ' << s.front << s.confirm << s.sound << " row " << s.row;
}

bool Checked(QDialog* d, int id) {
    return Control<QAbstractButton>(d, id)->isChecked();
}

QListWidget* Sizes(QDialog* d) {
    return Control<QListWidget>(d, res::kPrefsSizeList);
}

Shown Read(QDialog* d) {
    const QList<QListWidgetItem*> selected = Sizes(d)->selectedItems();
    return {Checked(d, res::kPrefsSingleClick),
            Checked(d, res::kPrefsDoubleClick),
            Text(d, res::kPrefsOffset),
            Checked(d, res::kPrefsDropReplaces),
            Checked(d, res::kPrefsDropParams),
            Checked(d, res::kPrefsLeft),
            Checked(d, res::kPrefsRight),
            Checked(d, res::kPrefsKeepInFront),
            Checked(d, res::kPrefsConfirmExit),
            Checked(d, res::kPrefsSound),
            selected.isEmpty() ? -1 : Sizes(d)->row(selected.front())};
}

// A click as the user makes it, on the box or circle at the left.
void Toggle(QDialog* d, int id) {
    auto* button = Control<QAbstractButton>(d, id);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

void ChooseRow(QDialog* d, int row) {
    QListWidget* list = Sizes(d);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

class PrefsDialog : public ::testing::Test {
protected:
    void Set(const Settings& s) {
        m_prefs.m_bDoubleClick = s.doubleClick;
        m_prefs.m_bKeepInFront = s.keepInFront;
        m_prefs.m_nDropMode = s.dropMode;
        m_prefs.m_bPromptOnExit = s.promptOnExit;
        m_prefs.m_bSoundEnabled = s.soundEnabled;
        m_prefs.m_nDockPosition = s.position;
        m_prefs.m_nDockOffset = s.offset;
        m_prefs.m_nButtonSize = s.buttonSize;
    }
    Settings Get() const {
        return {m_prefs.m_bDoubleClick,  m_prefs.m_bKeepInFront,  m_prefs.m_nDropMode,
                m_prefs.m_bPromptOnExit, m_prefs.m_bSoundEnabled, m_prefs.m_nDockPosition,
                m_prefs.m_nDockOffset,   m_prefs.m_nButtonSize};
    }

    int Open(std::function<void(QDialog*)> drive) {
        WhenDialog(res::DialogId::kPrefs, std::move(drive));
        CPrefsDlg dialog(nullptr, m_calls, m_screen, m_prefs);
        return dialog.DoModal();
    }

    // Opens the dialog on S, lets EDIT change the controls and presses OK;
    // the settings after.
    Settings EditAndOk(const Settings& s, std::function<void(QDialog*)> edit) {
        Set(s);
        EXPECT_EQ(Open([&](QDialog* d) {
                      edit(d);
                      Click(d, res::kIdOk);
                  }),
                  res::kIdOk);
        return Get();
    }

    std::string IniFile() const {
        std::ifstream in(m_dir / "quaylet.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir m_dir;
    platform::IniProfile m_profile{m_dir.Path()};
    CDockPrefs m_prefs{m_profile};
    test_support::Recorder m_calls;
    platform::QtScreen m_screen;
};

TEST_F(PrefsDialog, ShowsEverySettingOfTheRecord) {
    struct Case {
        std::string name;
        Settings settings;
        Shown shown;
    };
    const Case cases[] = {
        {"defaults", kDefaults, {false, true, "0", false, true, false, true, false, true, true, 1}},
        {"every setting the other way",
         {0, 1, 0, 0, 0, 1, 120, 80},
         {true, false, "120", true, false, true, false, true, false, false, 2}},
        {"40 pixels",
         {1, 0, 1, 1, 1, 0, 7, 40},
         {false, true, "7", false, true, false, true, false, true, true, 0}},
        // Only exactly 1 counts as on; a drop mode other than 0 drops as
        // parameters, as the dock does; a position other than 0 and 1
        // checks no edge, and a size without a row selects none.
        {"values the dialog cannot show",
         {2, 2, 2, -1, 2, 2, -5, 60},
         {true, false, "-5", false, true, false, false, false, false, false, -1}},
        {"a negative drop mode",
         {1, 0, -1, 1, 1, 0, 0, 50},
         {false, true, "0", false, true, false, true, false, true, true, 1}},
    };
    for (const Case& c : cases) {
        Set(c.settings);
        Shown shown{};
        Open([&](QDialog* d) {
            shown = Read(d);
            d->reject();
        });
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(Get(), c.settings) << c.name << ": the record changed";
    }
    std::vector<std::string> rows;
    Open([&](QDialog* d) {
        for (int i = 0; i < Sizes(d)->count(); ++i)
            rows.push_back(platform::FromQString(Sizes(d)->item(i)->text()));
        d->reject();
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"40x40 pixel Buttons", "50x50 pixel Buttons",
                                              "80x80 pixel Buttons"}));
}

TEST_F(PrefsDialog, OkTakesEveryControlAndWritesTheWholeSection) {
    const Settings changed = EditAndOk(kDefaults, [](QDialog* d) {
        Toggle(d, res::kPrefsSingleClick);
        Control<QLineEdit>(d, res::kPrefsOffset)->setText("-25");
        Toggle(d, res::kPrefsDropReplaces);
        Toggle(d, res::kPrefsLeft);
        Toggle(d, res::kPrefsKeepInFront);
        Toggle(d, res::kPrefsConfirmExit);
        Toggle(d, res::kPrefsSound);
        ChooseRow(d, 2);
    });
    EXPECT_EQ(changed, (Settings{0, 1, 0, 0, 0, 1, 25, 80}));
    EXPECT_EQ(IniFile(), "[Preferences]\n"
                         "Double Click On Dock=0\n"
                         "Keep Dock In Front=1\n"
                         "Drop Files=0\n"
                         "Prompt Upon Exiting Windows=0\n"
                         "Enable Sound Support=0\n"
                         "Dock Position=1\n"
                         "Dock Offset=25\n"
                         "Button Size=80\n"
                         "INI Version=4.0\n");

    // And back: each radio pair the other way, row 0.
    const Settings back = EditAndOk(changed, [](QDialog* d) {
        Toggle(d, res::kPrefsDoubleClick);
        Toggle(d, res::kPrefsDropParams);
        Toggle(d, res::kPrefsRight);
        ChooseRow(d, 0);
    });
    EXPECT_EQ(back, (Settings{1, 1, 1, 0, 0, 0, 25, 40}));
}

TEST_F(PrefsDialog, OkKeepsWhatTheControlsCouldNotShow) {
    // Position 2 checks no edge and no size row stands for 60: OK without
    // touching them keeps both, and writes them back as they are. The
    // flags the dialog shows unchecked become 0; drop mode 2, parameter
    // mode to the dock, stays parameter mode.
    const Settings after = EditAndOk({2, 2, 2, 2, 2, 2, 3, 60}, [](QDialog*) {});
    EXPECT_EQ(after, (Settings{0, 0, 1, 0, 0, 2, 3, 60}));
    EXPECT_NE(IniFile().find("Dock Position=2\n"), std::string::npos);
    EXPECT_NE(IniFile().find("Button Size=60\n"), std::string::npos);

    // Unchanged defaults still rewrite every key.
    std::filesystem::remove(m_dir / "quaylet.ini");
    EXPECT_EQ(EditAndOk(kDefaults, [](QDialog*) {}), kDefaults);
    EXPECT_EQ(IniFile(), "[Preferences]\n"
                         "Double Click On Dock=1\n"
                         "Keep Dock In Front=0\n"
                         "Drop Files=1\n"
                         "Prompt Upon Exiting Windows=1\n"
                         "Enable Sound Support=1\n"
                         "Dock Position=0\n"
                         "Dock Offset=0\n"
                         "Button Size=50\n"
                         "INI Version=4.0\n");
}

TEST_F(PrefsDialog, TheOffsetIsTheAbsoluteValueOfTheLeadingNumber) {
    struct Case {
        std::string text;
        std::int16_t stored;
    };
    const Case cases[] = {
        {"-25", 25},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"   7", 7},
        {"\t 8", 8},
        {"+9", 9},
        {"- 5", 0}, // the sign must touch the digits
        {"32767", 32767},
        {"-32767", 32767},
        // Beyond 16 bits, and -32768 whose absolute value is not 16 bits.
        {"32768", 32767},
        {"-32768", 32767},
        {"-40000", 32767},
        {"99999999999999999999999999", 32767},
        // Only the first 19 characters are read.
        {"0000000000000000012", 12},
        {"00000000000000000012", 1},
        {"                  3", 3},
        {"                   4", 0},
    };
    for (const Case& c : cases) {
        const Settings after = EditAndOk(kDefaults, [&](QDialog* d) {
            Control<QLineEdit>(d, res::kPrefsOffset)->setText(platform::ToQString(c.text));
        });
        EXPECT_EQ(after.offset, c.stored) << "'" << c.text << "'";
    }
}

TEST_F(PrefsDialog, CancelChangesAndWritesNothing) {
    const Settings before{0, 1, 0, 0, 1, 1, 44, 80};
    Set(before);
    for (const bool escape : {false, true}) {
        const int result = Open([&](QDialog* d) {
            Toggle(d, res::kPrefsDoubleClick);
            Toggle(d, res::kPrefsRight);
            Toggle(d, res::kPrefsSound);
            ChooseRow(d, 0);
            Control<QLineEdit>(d, res::kPrefsOffset)->setText("5");
            if (escape)
                Press(d, Qt::Key_Escape);
            else
                Click(d, res::kIdCancel);
        });
        EXPECT_EQ(result, res::kIdCancel);
        EXPECT_EQ(Get(), before);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "quaylet.ini"));
}

TEST_F(PrefsDialog, HelpOpensThePreferencesTopic) {
    Open([&](QDialog* d) {
        Click(d, res::kPrefsHelp);
        d->reject();
    });
    ExpectHelpCall(m_calls, "Preferences");
}

} // namespace
