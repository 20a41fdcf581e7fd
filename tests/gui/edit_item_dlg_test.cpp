// The Edit Item dialog on the offscreen platform, driven by control id with
// its real Icon and Sound choosers on real icon files: the item shown and
// taken back at OK with its two flags normalised, Cancel leaving the item
// exactly as it was after both choosers were used, Browse changing only
// the program, the icon rule for items stored without an icon file, the
// dialog disabled while a chooser is open, and no handle left behind.
#include "config/dock_item.h"
#include "dialogs/edit_item_dlg.h"
#include "item_dialog_test_support.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/screen/screen_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <filesystem>

namespace {

using namespace itemtest;

// The stored fields of an item, and the handle it holds.
struct Fields {
    std::string iconFile;
    std::int16_t iconIndex;
    std::string program, params, workDir;
    std::int16_t prompt, showCmd;
    std::string sound;
    platform::HICON icon;
    // Compares the icon handle by value along with the texts and flags, so equality means the item
    // still holds the very same handle, not another one with the same picture.
    friend bool operator==(const Fields&, const Fields&) = default;
};

// Makes a failed EXPECT_EQ readable. The sound is printed before the two flags, unlike the order
// in the struct.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.iconFile << ',' << f.iconIndex << ',' << f.program << ',' << f.params << ','
               << f.workDir << ',' << f.sound << ',' << f.prompt << ',' << f.showCmd << " icon "
               << f.icon;
}

// The initialisers are positional and must follow the order of the struct's fields. Texts are
// copied, but the handle is just a noted value that keeps no icon alive: once the item takes
// another icon, it may name a released one.
Fields FieldsOf(const CDockItem& item) {
    return {item.m_strIconFile, item.m_nIconIndex, item.m_strProgram,
            item.m_strParams,   item.m_strWorkDir, item.m_bPromptParams,
            item.m_nShowCmd,    item.m_strSound,   item.m_hIcon.Get()};
}

bool Checked(QDialog* d, int id) {
    return Control<QCheckBox>(d, id)->isChecked();
}

void SetText(QDialog* d, int id, const std::string& text) {
    Control<QLineEdit>(d, id)->setText(platform::ToQString(text));
}

// Runs the real dialog against an item that starts with the second icon of three.exe. A test
// passes Open a function that works the controls, saves what it saw in locals, and closes the
// dialog; the checks on the item and on the handle count follow once Open has returned.
class EditItemDialog : public ::testing::Test {
protected:
    void SetUp() override {
        m_item.m_strIconFile = m_three;
        m_item.m_nIconIndex = 1;
        m_item.m_hIcon = platform::IconHandle(m_icons, m_icons.ExtractIcon(m_three, 1));
        m_item.m_strProgram = m_three;
        m_item.m_strParams = "--one \"two three\"";
        m_item.m_strWorkDir = "/tmp";
        m_item.m_strSound = "chimes.wav";
        // Read last, so the baseline includes the handle the item has just taken. A later count
        // equal to it means one handle for the item and nothing left over from dialogs, previews
        // or replaced icons.
        m_liveBefore = m_icons.LiveHandles();
    }

    // The driver is set up before DoModal, because DoModal does not return until the dialog is
    // closed; a driver that neither accepts nor rejects leaves the test hanging. The dialog is a
    // local, destroyed before the caller goes on, so handle counts taken after Open no longer
    // include its working icon.
    int Open(std::function<void(QDialog*)> drive) {
        WhenDialog(res::DialogId::kEditItem, std::move(drive));
        CEditItemDlg dialog(nullptr, m_services, m_item);
        return dialog.DoModal();
    }

    // Presses "&Icon..." in DIALOG and hands the chooser to DRIVE; whether
    // the Edit Item dialog was disabled meanwhile and is enabled and active
    // again afterwards.
    bool UseIconChooser(QDialog* dialog, std::function<void(QDialog*)> drive) {
        return UseChooser(dialog, res::kEditItemIcon, res::DialogId::kIcon, std::move(drive));
    }
    bool UseSoundChooser(QDialog* dialog, std::function<void(QDialog*)> drive) {
        return UseChooser(dialog, res::kEditItemSound, res::DialogId::kSound, std::move(drive));
    }

    // The chooser's driver has to be waiting before the click, since the click comes back when the
    // chooser has closed. That also keeps the captured locals alive while the driver runs. The
    // dialog's enabled state is sampled from inside the chooser, the one moment when it should be
    // off.
    bool UseChooser(QDialog* dialog, int button, res::DialogId chooser,
                    std::function<void(QDialog*)> drive) {
        bool disabled = false;
        WhenDialog(chooser, [&](QDialog* c) {
            disabled = !dialog->isEnabled();
            drive(c);
        });
        Click(dialog, button);
        // Activation arrives as a window system event after the chooser closes, so it is waited
        // for, up to a second. If the dialog was not disabled or is still disabled, the result is
        // false without that wait.
        return disabled && dialog->isEnabled() &&
               QTest::qWaitForWindowActive(dialog->windowHandle(), 1000);
    }

    const std::string m_three = Fixture("three.exe");
    const std::string m_one = Fixture("one.exe");
    platform::QtIcons m_icons;
    test_support::Recorder m_calls;
    platform::QtFileChooser m_chooser;
    platform::QtScreen m_screen;
    dialogs::ItemDialogServices m_services{m_icons, m_calls, m_chooser, m_calls, m_screen};
    // Declared after m_icons so that it is destroyed first: the item's icon handle refers to that
    // service and has to be released while the service still exists.
    CDockItem m_item;
    std::size_t m_liveBefore = 0;
};

TEST_F(EditItemDialog, OkRewritesTheItemWithItsTwoFlagsNormalised) {
    struct Case {
        std::int16_t prompt, showCmd;
        bool promptShown, minimizedShown;
        std::int16_t promptAfter, showCmdAfter;
    };
    // The item is not reset between cases. Each case sets both flags itself, so the 0 and 1 stored
    // by one case do not affect the next.
    const Case cases[] = {
        {1, 7, true, true, 1, 7},
        {0, 1, false, false, 0, 1},
        // Only exactly 1 and exactly 7 show as checked, so OK stores 0 and 1.
        {2, 3, false, false, 0, 1},
        {-1, 0, false, false, 0, 1},
    };
    // Longer than 254 characters and not UTF-8: taken back whole.
    m_item.m_strParams = std::string(300, 'p') + "\xff\xfe";
    for (const Case& c : cases) {
        m_item.m_bPromptParams = c.prompt;
        m_item.m_nShowCmd = c.showCmd;
        // Taken after the case's flags are set, so the expected item differs from it in the two
        // flags alone; a change to any other field at OK fails the comparison.
        const Fields before = FieldsOf(m_item);
        bool promptShown = false, minimizedShown = false, textsShown = false;
        platform::HICON iconShown = platform::kNoIcon;
        const int result = Open([&](QDialog* d) {
            promptShown = Checked(d, res::kEditItemPrompt);
            minimizedShown = Checked(d, res::kEditItemMinimized);
            // Compared while the dialog is open, as its controls are gone after Open. The
            // parameters end in bytes that are not valid UTF-8, so this also requires the
            // conversion to QString and back to lose nothing.
            textsShown = Text(d, res::kEditItemProgram) == m_item.m_strProgram &&
                         Text(d, res::kEditItemWorkDir) == m_item.m_strWorkDir &&
                         Text(d, res::kEditItemParams) == m_item.m_strParams;
            iconShown = Shown(d, res::kEditItemIconView);
            Click(d, res::kIdOk);
        });
        EXPECT_EQ(result, res::kIdOk);
        EXPECT_EQ(promptShown, c.promptShown) << c.prompt;
        EXPECT_EQ(minimizedShown, c.minimizedShown) << c.showCmd;
        EXPECT_TRUE(textsShown);
        // Until an icon is chosen, the view shows the item's own handle, not a second one
        // extracted from the same file.
        EXPECT_EQ(iconShown, before.icon);
        Fields want = before;
        want.prompt = c.promptAfter;
        want.showCmd = c.showCmdAfter;
        EXPECT_EQ(FieldsOf(m_item), want);
    }
    EXPECT_EQ(m_icons.LiveHandles(), m_liveBefore);
}

// OK neither trims nor validates: an empty program and a missing directory with spaces around it
// are stored as they stand. The fixture leaves both flags at the item's defaults, which must show
// as unchecked for one click each to give 1 and 7.
TEST_F(EditItemDialog, OkTakesTheControlsAsTyped) {
    Open([&](QDialog* d) {
        SetText(d, res::kEditItemProgram, "");
        SetText(d, res::kEditItemWorkDir, " /no/such dir ");
        SetText(d, res::kEditItemParams, "a,b");
        Control<QCheckBox>(d, res::kEditItemPrompt)->click();
        Control<QCheckBox>(d, res::kEditItemMinimized)->click();
        Click(d, res::kIdOk);
    });
    EXPECT_EQ(m_item.m_strProgram, "");
    EXPECT_EQ(m_item.m_strWorkDir, " /no/such dir ");
    EXPECT_EQ(m_item.m_strParams, "a,b");
    EXPECT_EQ(m_item.m_bPromptParams, 1);
    EXPECT_EQ(m_item.m_nShowCmd, 7);
}

// A path copied from a terminal ends in a line break, which no stored value
// may hold: each box keeps what came in up to its first break.
TEST_F(EditItemDialog, EditBoxesTakePastedTextUpToItsFirstLineBreak) {
    struct Case {
        int box;
        std::string before;
        int cursor;
        std::string pasted, after;
    };
    const Case cases[] = {
        {res::kEditItemProgram, "", 0, "/usr/bin/xterm\n", "/usr/bin/xterm"},
        {res::kEditItemParams, "", 0, "a\nb", "a"},
        {res::kEditItemWorkDir, "", 0, "/tmp\r\n", "/tmp"},
        {res::kEditItemParams, "", 0, "one\rtwo", "one"},
        // Pasted between two characters: the one after the cursor stays.
        {res::kEditItemParams, "[]", 1, "x\ny", "[x]"},
        {res::kEditItemProgram, "keep", 4, "\nlost", "keep"},
    };
    for (const Case& c : cases) {
        std::string shown;
        Open([&](QDialog* d) {
            auto* edit = Control<QLineEdit>(d, c.box);
            edit->setText(platform::ToQString(c.before));
            edit->setCursorPosition(c.cursor);
            // The text goes through the clipboard and Ctrl+V so that the box's own paste handling
            // is tested. For "keep" with the cursor at 4, "\nlost" has nothing before its break,
            // so nothing is inserted and "keep" stays.
            QGuiApplication::clipboard()->setText(platform::ToQString(c.pasted));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            shown = Text(d, c.box);
            Click(d, res::kIdOk);
        });
        EXPECT_EQ(shown, c.after) << c.pasted;
        // Picks the item field that belongs to the box under test. What is shown and what is
        // stored are checked separately, so a break cut only on screen or only at OK would be
        // noticed.
        const std::string& stored = c.box == res::kEditItemProgram   ? m_item.m_strProgram
                                    : c.box == res::kEditItemWorkDir ? m_item.m_strWorkDir
                                                                     : m_item.m_strParams;
        EXPECT_EQ(stored, c.after) << c.pasted;
    }
}

// Covers the ways into a box other than pasting: a drop, insert() and setText(). Just the shown
// text matters here, so the dialog is cancelled.
TEST_F(EditItemDialog, DroppedInsertedAndSetTextEndsAtItsFirstLineBreak) {
    std::string dropped, inserted, set;
    Open([&](QDialog* d) {
        auto* program = Control<QLineEdit>(d, res::kEditItemProgram);
        program->clear();
        QMimeData text;
        text.setText(QStringLiteral("/bin/dropped\n/bin/second\n"));
        const QPoint at = program->rect().center();
        // A drop is preceded by a drag enter, as in a real drag. Both events hold a pointer to the
        // mime data, which therefore has to outlive them.
        QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(program, &enter);
        QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(program, &drop);
        dropped = Text(d, res::kEditItemProgram);
        auto* params = Control<QLineEdit>(d, res::kEditItemParams);
        params->clear();
        params->insert(QStringLiteral("--one\r\n--two"));
        inserted = Text(d, res::kEditItemParams);
        SetText(d, res::kEditItemWorkDir, "/home\n/tmp");
        set = Text(d, res::kEditItemWorkDir);
        Click(d, res::kIdCancel);
    });
    EXPECT_EQ(dropped, "/bin/dropped");
    EXPECT_EQ(inserted, "--one");
    EXPECT_EQ(set, "/home");
}

TEST_F(EditItemDialog, CancelAfterBothChoosersLeavesTheItemExactlyAsItWas) {
    const Fields before = FieldsOf(m_item);
    bool iconReturned = false, soundReturned = false;
    std::size_t liveWhileOpen = 0;
    platform::HICON shownAfterChoice = platform::kNoIcon;
    const int result = Open([&](QDialog* d) {
        SetText(d, res::kEditItemProgram, m_one);
        SetText(d, res::kEditItemWorkDir, "/");
        SetText(d, res::kEditItemParams, "other");
        Control<QCheckBox>(d, res::kEditItemPrompt)->click();
        Control<QCheckBox>(d, res::kEditItemMinimized)->click();
        // The chooser opens on the item's icon file, three.exe at index 1, although the program
        // box already names one.exe. Next moves to index 2, which is what the view is expected to
        // show afterwards.
        iconReturned = UseIconChooser(d, [](QDialog* c) {
            Click(c, res::kIconNext);
            Click(c, res::kIdOk);
        });
        shownAfterChoice = Shown(d, res::kEditItemIconView);
        soundReturned = UseSoundChooser(d, [](QDialog* c) {
            SetText(c, res::kSoundFile, "other.wav");
            Click(c, res::kIdOk);
        });
        // Counted after both choosers have closed and before Cancel: the item's untouched icon
        // plus the dialog's chosen one. A higher count would mean that a chooser left previews
        // behind.
        liveWhileOpen = m_icons.LiveHandles();
        Click(d, res::kIdCancel);
    });
    EXPECT_EQ(result, res::kIdCancel);
    EXPECT_TRUE(iconReturned);
    EXPECT_TRUE(soundReturned);
    EXPECT_TRUE(IsIcon(m_icons, shownAfterChoice, m_three, 2));
    EXPECT_EQ(liveWhileOpen, m_liveBefore + 1); // the working icon
    // The handle is part of this comparison, so releasing the item's icon and extracting an equal
    // one again would fail, even though the picture would be the same.
    EXPECT_EQ(FieldsOf(m_item), before);
    EXPECT_TRUE(IsIcon(m_icons, m_item.m_hIcon.Get(), m_three, 1));
    EXPECT_EQ(m_icons.LiveHandles(), m_liveBefore);
}

// Follows a choice through to the item. Indexes count from 0 and the chooser's label from 1: Next
// takes index 1 to 2, and the second opening reads "Icon 3 / 3". Rejecting that second chooser
// keeps index 2. The handle count ends where it began because the new icon takes the place of the
// old one.
TEST_F(EditItemDialog, ChoicesReachTheItemAtOkAndItsOldIconIsReleased) {
    std::string secondOpening, soundOffered;
    Open([&](QDialog* d) {
        UseIconChooser(d, [](QDialog* c) {
            Click(c, res::kIconNext); // icon 3 of three
            Click(c, res::kIdOk);
        });
        // The item has an icon file, so the chooser opens on the last choice.
        UseIconChooser(d, [&](QDialog* c) {
            secondOpening = Text(c, res::kIconGroup);
            c->reject();
        });
        UseSoundChooser(d, [&](QDialog* c) {
            soundOffered = Text(c, res::kSoundFile);
            SetText(c, res::kSoundFile, "tada.wav");
            Click(c, res::kIdOk);
        });
        Click(d, res::kIdOk);
    });
    EXPECT_EQ(secondOpening, "Icon 3 / 3");
    EXPECT_EQ(soundOffered, "chimes.wav");
    EXPECT_EQ(m_item.m_strIconFile, m_three);
    EXPECT_EQ(m_item.m_nIconIndex, 2);
    EXPECT_TRUE(IsIcon(m_icons, m_item.m_hIcon.Get(), m_three, 2));
    EXPECT_EQ(m_item.m_strSound, "tada.wav");
    EXPECT_EQ(m_icons.LiveHandles(), m_liveBefore);
}

TEST_F(EditItemDialog, BrowseChangesTheProgramButNotTheIcon) {
    const Fields before = FieldsOf(m_item);
    std::string box;
    Open([&](QDialog* d) {
        // Set up before the click, which does not come back until the file chooser has been
        // answered.
        AnswerFileChooser(m_one);
        Click(d, res::kEditItemBrowse);
        box = Text(d, res::kEditItemProgram);
        Click(d, res::kIdOk);
    });
    EXPECT_EQ(box, m_one);
    // Expects the old icon file, index and handle next to the new program: browsing to one.exe
    // must not pull in its icon.
    Fields want = before;
    want.program = m_one;
    EXPECT_EQ(FieldsOf(m_item), want);
}

TEST_F(EditItemDialog, BrowseLooksForABareProgramNameInTheWorkingDirectory) {
    const std::filesystem::path dir = std::filesystem::path(m_one).parent_path();
    std::string directory, name;
    Open([&](QDialog* d) {
        SetText(d, res::kEditItemProgram, std::filesystem::path(m_one).filename());
        // The fixture's item has /tmp as its working directory, so finding the chooser in this
        // directory shows that Browse reads the box and not the stored item.
        SetText(d, res::kEditItemWorkDir, dir);
        dialogtest::WhenModal<QFileDialog>([&](QFileDialog* files) {
            directory = platform::FromQString(files->directory().absolutePath());
            // "fileNameEdit" is the object name Qt gives the name box in its own file dialog; a
            // native dialog would have no such child.
            name = platform::FromQString(files->findChild<QLineEdit*>("fileNameEdit")->text());
            files->reject();
        });
        Click(d, res::kEditItemBrowse);
        Click(d, res::kIdCancel);
    });
    EXPECT_EQ(directory, dir.string());
    EXPECT_EQ(name, std::filesystem::path(m_one).filename().string());
}

TEST_F(EditItemDialog, AnItemWithoutIconFileStartsFromIcon0OfTheProgramAtEveryPress) {
    // Assigning an empty item also releases the fixture's icon, so the count is one below the
    // baseline until OK gives the item a new one.
    m_item = CDockItem();
    m_item.m_strProgram = m_one;
    std::string firstOpening, secondOpening;
    std::string fileOffered;
    platform::HICON shownAfterCancel = platform::kNoIcon;
    Open([&](QDialog* d) {
        // The program as typed now counts, not as stored.
        SetText(d, res::kEditItemProgram, m_three);
        UseIconChooser(d, [&](QDialog* c) {
            firstOpening = Text(c, res::kIconGroup);
            fileOffered = Text(c, res::kIconFile);
            Click(c, res::kIconNext);
            Click(c, res::kIdOk);
        });
        // The earlier choice is replaced by icon 0 again; cancelled, it stays.
        UseIconChooser(d, [&](QDialog* c) {
            secondOpening = Text(c, res::kIconGroup);
            c->reject();
        });
        shownAfterCancel = Shown(d, res::kEditItemIconView);
        Click(d, res::kIdOk);
    });
    EXPECT_EQ(firstOpening, "Icon 1 / 3");
    EXPECT_EQ(fileOffered, m_three);
    EXPECT_EQ(secondOpening, "Icon 1 / 3");
    EXPECT_TRUE(IsIcon(m_icons, shownAfterCancel, m_three, 0));
    EXPECT_EQ(m_item.m_strIconFile, m_three);
    EXPECT_EQ(m_item.m_nIconIndex, 0);
    EXPECT_TRUE(IsIcon(m_icons, m_item.m_hIcon.Get(), m_three, 0));
    EXPECT_EQ(m_item.m_strProgram, m_three);
    // The item's first icon went with it; its new one is the only handle.
    EXPECT_EQ(m_icons.LiveHandles(), m_liveBefore);
}

TEST_F(EditItemDialog, AProgramWithoutIconsGivesAnItemWithoutIcon) {
    m_item = CDockItem();
    m_item.m_strProgram = Fixture("plain.exe");
    std::string opening, fileOffered;
    // Starts as something other than kNoIcon, so the check below cannot pass merely because the
    // view was never read.
    platform::HICON shown = 1;
    Open([&](QDialog* d) {
        UseIconChooser(d, [&](QDialog* c) {
            opening = Text(c, res::kIconGroup);
            fileOffered = Text(c, res::kIconFile);
            Click(c, res::kIdOk);
        });
        shown = Shown(d, res::kEditItemIconView);
        Click(d, res::kIdOk);
    });
    // With no icon to offer, the chooser also leaves its file box empty instead of naming the
    // program. OK is still accepted and stores an empty file, index -1 and no handle.
    EXPECT_EQ(opening, "Icon 0 / 0");
    EXPECT_EQ(fileOffered, "");
    EXPECT_EQ(shown, platform::kNoIcon);
    EXPECT_EQ(m_item.m_strIconFile, "");
    EXPECT_EQ(m_item.m_nIconIndex, -1);
    EXPECT_EQ(m_item.m_hIcon.Get(), platform::kNoIcon);
}

TEST_F(EditItemDialog, HelpOpensTheEditItemTopic) {
    Open([&](QDialog* d) {
        Click(d, res::kEditItemHelp);
        // Help is merely recorded in m_calls, so the dialog is closed here to let DoModal return.
        d->reject();
    });
    ExpectHelpCall(m_calls, "Edit Item");
}

TEST_F(EditItemDialog, AThousandEditsWithAChosenIconLeaveOnlyTheItemsHandle) {
    // Both extremes are kept because the final count alone could hide a leak in one cycle that a
    // later one makes up for.
    std::size_t fewestLive = m_liveBefore, mostLive = m_liveBefore;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        // Between the item's second and third icon, so that every edit
        // makes previews and a new icon for the item.
        const int step = cycle % 2 ? res::kIconPrevious : res::kIconNext;
        Open([&](QDialog* d) {
            UseIconChooser(d, [step](QDialog* c) {
                Click(c, step);
                Click(c, res::kIdOk);
            });
            Click(d, res::kIdOk);
        });
        fewestLive = std::min(fewestLive, m_icons.LiveHandles());
        mostLive = std::max(mostLive, m_icons.LiveHandles());
    }
    EXPECT_EQ(m_item.m_nIconIndex, 1);
    EXPECT_TRUE(IsIcon(m_icons, m_item.m_hIcon.Get(), m_three, 1));
    EXPECT_EQ(fewestLive, m_liveBefore);
    EXPECT_EQ(mostLive, m_liveBefore);
}

} // namespace
