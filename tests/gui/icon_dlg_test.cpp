// The Icon chooser on the offscreen platform, driven by control id on real
// programs with one and three icons: its captions, the enabling of Next and
// Previous, the unclamped index, typing then Tab or Enter, Browse, and no
// handle left behind after a thousand choices.
#include "dialogs/icon_dlg.h"
#include "item_dialog_test_support.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/screen/screen_qt.h"

namespace {

using namespace itemtest;

// Each test hands Open a lambda that works the chooser while DoModal blocks. The lambda copies
// what it reads into locals of the test, which are checked once Open has returned. m_file, m_index
// and m_icon play the caller's variables: Open overwrites the first two but leaves m_icon as the
// last run left it. m_icon is declared after m_icons, so it is destroyed first, while the icon
// service it was made from still exists.
class IconChooser : public ::testing::Test {
protected:
    // Opens the chooser on the caller's FILE and INDEX and hands it to
    // DRIVE; the result. The caller's values are m_file, m_index, m_icon.
    int Open(const std::string& file, std::int16_t index, std::function<void(QDialog*)> drive) {
        m_file = file;
        m_index = index;
        // Queued before DoModal, because that call does not return until the dialog closes. The
        // timer fires inside the modal loop and queues itself again until the chooser is visible.
        // DRIVE therefore has to end the dialog itself, by a button, a key or reject().
        WhenDialog(res::DialogId::kIcon, std::move(drive));
        CIconDlg chooser(nullptr, m_services, &m_file, &m_index, &m_icon);
        return chooser.DoModal();
    }

    struct State {
        std::string caption;
        bool next;
        bool previous;
        int preview; // index of the icon shown, -1 for none
    };

    // The state DIALOG shows now, its preview read as the icon of FILE it
    // draws.
    State Read(QDialog* dialog, const std::string& file) {
        const platform::HICON shown = Shown(dialog, res::kIconView);
        int preview = -1;
        // Three tries are enough for fixtures of at most three icons. With no icon shown the loop
        // does not run and -1 stands. IsIcon compares pictures, not handle values, so the preview
        // matches whichever extraction its handle came from.
        for (int i = 0; i < 3 && shown != platform::kNoIcon; ++i) {
            if (IsIcon(m_icons, shown, file, i))
                preview = i;
        }
        if (shown != platform::kNoIcon && preview < 0)
            preview = 99; // some picture, but none of the file's
        return {Text(dialog, res::kIconGroup), Enabled(dialog, res::kIconNext),
                Enabled(dialog, res::kIconPrevious), preview};
    }

    static void Expect(const State& got, const State& want, const std::string& where) {
        EXPECT_EQ(got.caption, want.caption) << where;
        EXPECT_EQ(got.next, want.next) << where << " Next";
        EXPECT_EQ(got.previous, want.previous) << where << " Previous";
        EXPECT_EQ(got.preview, want.preview) << where << " preview";
    }

    // Selecting everything first makes the first key replace the old name instead of adding to it.
    // An empty TEXT sends no keys and so leaves the old name in place. The keys go straight to the
    // box, so typing alone never takes the focus out of it.
    static void Type(QDialog* dialog, const std::string& text) {
        auto* edit = Control<QLineEdit>(dialog, res::kIconFile);
        edit->selectAll();
        QTest::keyClicks(edit, platform::ToQString(text));
    }

    platform::QtIcons m_icons;
    test_support::Recorder m_calls;
    platform::QtFileChooser m_chooser;
    platform::QtScreen m_screen;
    dialogs::ItemDialogServices m_services{m_icons, m_calls, m_chooser, m_calls, m_screen};
    std::string m_file;
    std::int16_t m_index = -1;
    platform::IconHandle m_icon;
};

TEST_F(IconChooser, OpensOnTheCallersIconAndOkReturnsWhatItShows) {
    const std::string three = Fixture("three.exe"), one = Fixture("one.exe");
    struct Case {
        std::string name;
        std::string file;
        std::int16_t index;
        State shown;
        std::int16_t okIndex; // what OK gives back; its icon is the one shown
    };
    // The caption counts from one and is not limited by the total: index 5 of three icons reads
    // "Icon 6 / 3", draws nothing and still comes back as 5. An index of -1 opens on icon 0 when
    // the file has icons. When it has none, OK gives back -1, even where the caller passed 0.
    const Case cases[] = {
        {"no icon chosen yet", three, -1, {"Icon 1 / 3", true, false, 0}, 0},
        {"middle icon", three, 1, {"Icon 2 / 3", true, true, 1}, 1},
        {"last icon", three, 2, {"Icon 3 / 3", false, true, 2}, 2},
        {"index beyond the icons", three, 5, {"Icon 6 / 3", true, true, -1}, 5},
        {"the only icon", one, 0, {"Icon 1 / 1", false, false, 0}, 0},
        {"program without icons", Fixture("plain.exe"), 0, {"Icon 0 / 0", false, false, -1}, -1},
        {"missing file", Fixture("missing.exe"), 0, {"Icon 0 / 0", false, false, -1}, -1},
        {"empty name", "", -1, {"Icon 0 / 0", false, false, -1}, -1},
    };
    for (const Case& c : cases) {
        State shown;
        const int result = Open(c.file, c.index, [&](QDialog* d) {
            shown = Read(d, c.file);
            Click(d, res::kIdOk);
        });
        EXPECT_EQ(result, res::kIdOk) << c.name;
        Expect(shown, c.shown, c.name);
        EXPECT_EQ(m_index, c.okIndex) << c.name;
        EXPECT_EQ(m_file, c.file) << c.name;
        // m_icon carries over from case to case. The cases without a preview that follow one with
        // a picture thus also show that OK replaces the old handle with none.
        if (c.shown.preview >= 0)
            EXPECT_TRUE(IsIcon(m_icons, m_icon.Get(), c.file, c.shown.preview)) << c.name;
        else
            EXPECT_EQ(m_icon.Get(), platform::kNoIcon) << c.name;
    }
}

// Next is disabled on the last icon only, not beyond it: "Icon 3 / 3" disables it, while "Icon 4 /
// 3" has it enabled again. Previous is disabled at the first icon.
TEST_F(IconChooser, NextAndPreviousAreNotClampedOnlyEnabledByTheRule) {
    const std::string three = Fixture("three.exe");
    std::vector<State> walk;
    Open(three, 5, [&](QDialog* d) {
        Click(d, res::kIconNext);
        walk.push_back(Read(d, three));
        // Next has moved the index from 5 to 6, so six steps back end at 0. With the state after
        // Next that makes seven entries in the walk.
        for (int i = 0; i < 6; ++i) {
            Click(d, res::kIconPrevious);
            walk.push_back(Read(d, three));
        }
        Click(d, res::kIdOk);
    });
    const State want[] = {
        {"Icon 7 / 3", true, true, -1}, {"Icon 6 / 3", true, true, -1},
        {"Icon 5 / 3", true, true, -1}, {"Icon 4 / 3", true, true, -1},
        {"Icon 3 / 3", false, true, 2}, {"Icon 2 / 3", true, true, 1},
        {"Icon 1 / 3", true, false, 0},
    };
    // Stops the test on a different length, since the loop below indexes both lists by the size of
    // the walk.
    ASSERT_EQ(walk.size(), std::size(want));
    for (std::size_t i = 0; i < walk.size(); ++i)
        Expect(walk[i], want[i], "step " + std::to_string(i));
    EXPECT_EQ(m_index, 0);
    EXPECT_TRUE(IsIcon(m_icons, m_icon.Get(), three, 0));
}

// The two empty captions differ: "Icon 0/0" without spaces means typed but not loaded yet, "Icon 0
// / 0" means loaded and found without icons. Comparing the exact text tells whether a reload has
// happened.
TEST_F(IconChooser, TypingShowsTheEmptyStateUntilTabReloads) {
    const std::string three = Fixture("three.exe"), one = Fixture("one.exe");
    State typed, tabbed, typedAgain, tabbedAgain;
    bool focusLeft = false;
    Open(three, 1, [&](QDialog* d) {
        Type(d, one);
        typed = Read(d, one);
        Press(d, Qt::Key_Tab);
        focusLeft = QApplication::focusWidget() != Control<QLineEdit>(d, res::kIconFile);
        tabbed = Read(d, one);
        // Tab goes to whichever control has the focus. Without this the second Tab would start
        // from another control, the box would not lose the focus and the new name would not be
        // loaded.
        Control<QLineEdit>(d, res::kIconFile)->setFocus();
        Type(d, three);
        typedAgain = Read(d, three);
        Press(d, Qt::Key_Tab);
        tabbedAgain = Read(d, three);
        Click(d, res::kIdOk);
    });
    Expect(typed, {"Icon 0/0", false, false, -1}, "typed");
    EXPECT_TRUE(focusLeft);
    Expect(tabbed, {"Icon 1 / 1", false, false, 0}, "after Tab");
    // A change forgets the icon number: the new file starts at its first.
    Expect(typedAgain, {"Icon 0/0", false, false, -1}, "typed again");
    // The chooser was opened on index 1 of this same file, so "Icon 1 / 3" shows that the old
    // index is not restored along with the name.
    Expect(tabbedAgain, {"Icon 1 / 3", true, false, 0}, "after Tab again");
    EXPECT_EQ(m_index, 0);
    EXPECT_EQ(m_file, three);
}

// Enter in the box first reloads it, as leaving it does: OK then takes the
// first icon of the typed name, or none when it has none.
TEST_F(IconChooser, TypingThenEnterTakesTheIconOfTheTypedName) {
    struct Case {
        std::string typed;
        std::int16_t index;
    };
    // A name that cannot be loaded does not keep the dialog open: the result is still OK, with the
    // typed name, index -1 and no icon.
    const Case cases[] = {{Fixture("one.exe"), 0}, {Fixture("no such file.ico"), -1}};
    for (const Case& c : cases) {
        const int result = Open(Fixture("three.exe"), 2, [&](QDialog* d) {
            Type(d, c.typed);
            Press(d, Qt::Key_Return);
        });
        EXPECT_EQ(result, res::kIdOk) << c.typed;
        EXPECT_EQ(m_index, c.index) << c.typed;
        EXPECT_EQ(m_file, c.typed);
        if (c.index < 0)
            EXPECT_EQ(m_icon.Get(), platform::kNoIcon);
        else
            EXPECT_TRUE(IsIcon(m_icons, m_icon.Get(), c.typed, c.index)) << c.typed;
    }
}

TEST_F(IconChooser, BrowseGoesBackToTheFirstIconWhateverTheChooserAnswers) {
    const std::string three = Fixture("three.exe"), one = Fixture("one.exe");
    State cancelled, chosen;
    QStringList filters;
    Open(three, 2, [&](QDialog* d) {
        // The answer is queued before the click, because the click returns only after the nested
        // file chooser has closed.
        AnswerFileChooser("", &filters);
        Click(d, res::kIconBrowse);
        // The chooser was opened on index 2, so a cancelled Browse is seen to reset the index
        // while the file stays the same.
        cancelled = Read(d, three);
        AnswerFileChooser(one);
        Click(d, res::kIconBrowse);
        chosen = Read(d, one);
        d->reject();
    });
    Expect(cancelled, {"Icon 1 / 3", true, false, 0}, "Browse cancelled");
    Expect(chosen, {"Icon 1 / 1", false, false, 0}, "one.exe chosen");
    // Has to hold before filters[4] is read.
    ASSERT_EQ(filters.size(), 5);
    EXPECT_TRUE(filters[0].startsWith("Icon Files"));
    EXPECT_TRUE(filters[4].startsWith("All Files (*.*)"));
}

TEST_F(IconChooser, CancelAndEscapeWriteNothing) {
    const std::string three = Fixture("three.exe");
    m_icon = platform::IconHandle(m_icons, m_icons.ExtractIcon(three, 1));
    const platform::HICON before = m_icon.Get();
    for (const bool escape : {false, true}) {
        const int result = Open(three, 1, [&](QDialog* d) {
            // Both the index, from 1 to 2, and the name are changed, so that each way out has
            // something to discard. The second pass can start from the same values because the
            // first wrote none.
            Click(d, res::kIconNext);
            Type(d, "elsewhere.ico");
            if (escape)
                Press(d, Qt::Key_Escape);
            else
                Click(d, res::kIdCancel);
        });
        EXPECT_EQ(result, res::kIdCancel);
        EXPECT_EQ(m_file, three);
        EXPECT_EQ(m_index, 1);
        // The handle itself is compared, not its picture: the caller must still hold the very one
        // it came with.
        EXPECT_EQ(m_icon.Get(), before);
    }
}

TEST_F(IconChooser, HelpOpensTheIconTopic) {
    Open("", -1, [&](QDialog* d) {
        Click(d, res::kIconHelp);
        // Help leaves the chooser open, so the test has to close it.
        d->reject();
    });
    ExpectHelpCall(m_calls, "Icon");
}

TEST_F(IconChooser, AThousandChoicesLeaveOnlyTheLastHandle) {
    const std::string three = Fixture("three.exe");
    const std::size_t before = m_icons.LiveHandles();
    std::size_t mostLive = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        // The start alternates between 0 and 1 and Next adds one, so OK returns 1 or 2. The last
        // cycle, 999, is odd and ends on 2.
        Open(three, static_cast<std::int16_t>(cycle % 2), [&](QDialog* d) {
            Click(d, res::kIconNext);
            Click(d, res::kIdOk);
        });
        // Counted after each run, when the chooser is gone. The maximum also catches handles that
        // pile up for a while and are released later.
        mostLive = std::max(mostLive, m_icons.LiveHandles());
    }
    EXPECT_EQ(m_index, 2);
    // The caller's handle is the only one the chooser leaves.
    EXPECT_EQ(mostLive, before + 1);
    // Dropping the caller's handle must bring the count back to where it began, which shows that
    // the one extra handle was this one.
    m_icon.Reset();
    EXPECT_EQ(m_icons.LiveHandles(), before);
}

} // namespace
