// The parameter prompt on the offscreen platform: the item's program as the
// caption, its parameters proposed, OK playing the sound only when asked
// and starting with the text as it stands, Cancel starting nothing, and a
// failed start reported over the prompt before it closes.
#include "dialog_test_support.h"
#include "launch/params_dlg.h"
#include "platform/screen/screen_qt.h"
#include "platform/text/text.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using dialogtest::Control;
using dialogtest::WhenModal;

// One item with every launch field filled in, so that a test can tell which of them reached the
// start call. The same recorder stands behind all three call interfaces of the dialog, which puts
// sounds, starts and message boxes into a single list in the order they happened.
class ParamsDialog : public ::testing::Test {
protected:
    ParamsDialog() {
        m_item.m_strProgram = "/opt/my tools/editor";
        m_item.m_strParams = "--new notes.txt";
        m_item.m_strWorkDir = "/home/someone";
        m_item.m_nShowCmd = 7;
        m_item.m_strSound = "/sounds/ding.wav";
    }

    int Run(std::int16_t playSound, std::function<void(QDialog*)> drive) {
        // The driver has to be handed over before DoModal, which does not return until the dialog
        // is closed.
        WhenModal<QDialog>(std::move(drive));
        CParamsDlg dialog(nullptr, m_calls, m_calls, m_calls, m_screen);
        dialog.m_pItem = &m_item;
        dialog.m_bPlaySound = playSound;
        return dialog.DoModal();
    }

    static QLineEdit* Edit(QDialog* d) { return Control<QLineEdit>(d, res::kParamsEdit); }

    CDockItem m_item;
    test_support::Recorder m_calls;
    platform::QtScreen m_screen;
};

TEST_F(ParamsDialog, ShowsTheProgramAsCaptionAndProposesItsParameters) {
    QString caption, proposed;
    bool helpHidden = false, editFocused = false;
    // The dialog is gone once Run returns, so the driver copies what it sees into locals and the
    // checks follow afterwards.
    Run(1, [&](QDialog* d) {
        // Keyboard focus is settled only in an active window, so the focus check below depends on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d->windowHandle()));
        caption = d->windowTitle();
        proposed = Edit(d)->text();
        editFocused = QApplication::focusWidget() == Edit(d);
        auto* help = Control<QPushButton>(d, res::kParamsHelp);
        helpHidden = help->isHidden() && !help->isEnabled();
        d->reject();
    });
    EXPECT_EQ(caption, "/opt/my tools/editor");
    EXPECT_EQ(proposed, "--new notes.txt");
    EXPECT_TRUE(editFocused);
    EXPECT_TRUE(helpHidden);
}

TEST_F(ParamsDialog, OkPlaysTheSoundOnlyWhenAskedThenStartsWithTheTextAsItStands) {
    struct Case {
        const char* name;
        std::int16_t playSound;
        std::string sound;
        bool plays;
    };
    const Case cases[] = {
        {"asked", 1, "/sounds/ding.wav", true},
        {"not asked", 0, "/sounds/ding.wav", false},
        {"any value but 1", 2, "/sounds/ding.wav", false},
        {"no sound", 1, "", false},
    };
    // Longer than 254 characters and not all UTF-8: it arrives whole.
    const std::string typed = "--open \"" + std::string(300, 'p') + "\xe9\"";
    // The typed text is 8 + 300 + 1 + 1 = 310 bytes, and its lone 0xE9 byte must survive the trip
    // through QString and back for the comparison of params to hold.
    for (const Case& c : cases) {
        // The recorder outlives each round, so leftovers from the previous case would spoil the
        // count.
        m_calls.calls.clear();
        m_item.m_strSound = c.sound;
        const int result = Run(c.playSound, [&](QDialog* d) {
            Edit(d)->setText(platform::ToQString(typed));
            QTest::mouseClick(Control<QPushButton>(d, res::kIdOk), Qt::LeftButton);
        });
        EXPECT_EQ(result, platform::IDOK) << c.name;
        // Stops the test before the indexing below could run past a list that is too short.
        ASSERT_EQ(m_calls.calls.size(), c.plays ? 2u : 1u) << c.name;
        if (c.plays) {
            EXPECT_EQ(m_calls.calls[0].what, "sound");
            EXPECT_EQ(m_calls.calls[0].text, c.sound);
            EXPECT_EQ(m_calls.calls[0].number,
                      static_cast<int>(platform::SND_ASYNC | platform::SND_NODEFAULT));
        }
        // The last call is the start in either case: index 1 after a sound, index 0 without one.
        // Together with the check of index 0 this fixes the order, sound first.
        const auto& start = m_calls.calls.back();
        EXPECT_EQ(start.what, "start") << c.name;
        EXPECT_EQ(start.text, "/opt/my tools/editor");
        EXPECT_EQ(start.params, typed);
        EXPECT_EQ(start.dir, "/home/someone");
        EXPECT_EQ(start.number, 7);
        EXPECT_TRUE(start.ownerVisible); // the prompt owns the start
    }
    EXPECT_EQ(m_item.m_strParams, "--new notes.txt"); // never stored
}

TEST_F(ParamsDialog, EmptyParametersStartAsAnEmptyText) {
    Run(0, [&](QDialog* d) {
        Edit(d)->clear();
        // Return goes to the window rather than to a button, so this also covers OK being reached
        // from the keyboard.
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
    });
    // With sound not asked for, the start is the only call, and it must still happen when the text
    // is empty.
    ASSERT_EQ(m_calls.calls.size(), 1u);
    EXPECT_EQ(m_calls.calls[0].params, "");
}

TEST_F(ParamsDialog, CancelAndEscapeStartNothingAndPlayNothing) {
    for (const bool escape : {false, true}) {
        // Sound is asked for and the item has one, so silence here comes from cancelling and not
        // from the settings.
        const int result = Run(1, [&](QDialog* d) {
            Edit(d)->setText("changed");
            if (escape) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(d->windowHandle()));
                QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(Control<QPushButton>(d, res::kIdCancel), Qt::LeftButton);
            }
        });
        EXPECT_EQ(result, platform::IDCANCEL);
    }
    // The list is not cleared between the rounds, so this one check covers both the button and
    // Escape.
    EXPECT_TRUE(m_calls.calls.empty());
    EXPECT_EQ(m_item.m_strParams, "--new notes.txt");
}

TEST_F(ParamsDialog, AFailedStartIsReportedOverThePromptWhichThenCloses) {
    // Set before the dialog runs, so that the start it makes reports this error.
    m_calls.result = platform::kErrorPathNotFound;
    const int result = Run(0, [&](QDialog* d) {
        QTest::mouseClick(Control<QPushButton>(d, res::kIdOk), Qt::LeftButton);
    });
    // The prompt ends with OK even though the start failed; the failure is told only through the
    // message box.
    EXPECT_EQ(result, platform::IDOK);
    // No sound was asked for, so index 0 is the start and index 1 the box.
    ASSERT_EQ(m_calls.calls.size(), 2u);
    EXPECT_EQ(m_calls.calls[1].what, "box");
    EXPECT_EQ(m_calls.calls[1].text, "Path was not found.");
    // The box has the same owner as the start, and that owner is still visible, which shows the
    // prompt closes only after the report.
    EXPECT_EQ(m_calls.calls[1].owner, m_calls.calls[0].owner);
    EXPECT_TRUE(m_calls.calls[1].ownerVisible);
}

} // namespace
