// The Run dialog on the offscreen platform, driven by control id: OK only
// for a line that is not empty, the whole line to WinExec, a box that holds
// no more than a command line can be, a failed start reported over the
// dialog that stays open, Browse replacing the line with the chosen path
// from the real file chooser, and help.
#include "dialog_test_support.h"
#include "launch/run_dlg.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/screen/screen_qt.h"
#include "platform/shell/command_line.h"
#include "platform/text/text.h"
#include "temp_dir.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dialogtest::Control;
using dialogtest::WhenModal;

// Drives a real CRunDlg through its modal loop, with one recorder standing in for several of its
// services. Run registers a callback, then blocks in DoModal; the callback clicks and types in the
// open dialog, copies what it sees into locals of the test, and closes the dialog. Checks on those
// locals and on the recorder follow once Run has returned. Starts, message boxes and help calls
// all land in the one list m_calls.calls, in the order they happened, so tests index into it and
// clear it between passes of a loop.
class RunDialog : public ::testing::Test {
protected:
    std::string Touch(const std::string& name) {
        const std::string path = m_dir + "/" + name;
        // Mode 0755 makes the empty file executable, as a program to browse for would be. NAME may
        // hold a subdirectory, which must exist already because open creates only the file.
        close(open(path.c_str(), O_CREAT | O_WRONLY, 0755));
        return path;
    }

    // Opens the Run dialog holding LINE and hands it to DRIVE once it shows;
    // the result.
    int Run(std::function<void(QDialog*)> drive, const std::string& line = {}) {
        // Registered before DoModal, which does not return until the dialog is closed. DRIVE
        // therefore has to end with OK, Cancel, Escape or reject.
        WhenModal<QDialog>(std::move(drive));
        CRunDlg dialog(nullptr, m_calls, m_calls, m_chooser, m_calls, m_screen);
        dialog.m_strCommandLine = line;
        return dialog.DoModal();
    }

    static QLineEdit* Line(QDialog* d) { return Control<QLineEdit>(d, res::kRunCommandLine); }
    static QPushButton* Ok(QDialog* d) { return Control<QPushButton>(d, res::kIdOk); }
    static void Check(QDialog* d, int id) {
        auto* box = Control<QCheckBox>(d, id);
        // Aimed at the tick box at the left edge: a check box reacts only over its box and label,
        // so a click at the centre of a wide one could miss.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    // Sends the key to the window and not to a control, so that Qt routes it through the focus as
    // it does a real key. Return then tests the default button and Escape the dialog's own
    // handling. The ASSERT leaves only this helper, not the calling test.
    static void Press(QDialog* d, Qt::Key key) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d->windowHandle()));
        QTest::keyClick(d->windowHandle(), key);
    }

    // Must stay above m_dir, which is initialised from it; members are built in order of
    // declaration.
    test_support::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
    test_support::Recorder m_calls;
    platform::QtFileChooser m_chooser;
    platform::QtScreen m_screen;
};

TEST_F(RunDialog, OkOnlyWhileTheLineIsNotEmptyAndEnterRunsIt) {
    // The callback runs inside DoModal, so these flags carry each state out to the checks below.
    bool disabledAtFirst = false, enabledByOne = false, disabledWhenEmptied = false;
    bool enterIgnored = false, enabledByBlanks = false;
    const int result = Run([&](QDialog* d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d->windowHandle()));
        disabledAtFirst = !Ok(d)->isEnabled() && QApplication::focusWidget() == Line(d);
        QTest::keyClicks(Line(d), "x");
        enabledByOne = Ok(d)->isEnabled();
        QTest::keyClick(Line(d), Qt::Key_Backspace);
        disabledWhenEmptied = !Ok(d)->isEnabled();
        // Return with OK disabled must neither close the dialog nor start anything.
        Press(d, Qt::Key_Return);
        enterIgnored = d->isVisible() && m_calls.calls.empty();
        // Three blanks count as a line: only the empty text disables OK, and nothing is trimmed,
        // so WinExec receives the blanks as typed.
        QTest::keyClicks(Line(d), "   ");
        enabledByBlanks = Ok(d)->isEnabled();
        Press(d, Qt::Key_Return);
    });
    EXPECT_TRUE(disabledAtFirst);
    EXPECT_TRUE(enabledByOne);
    EXPECT_TRUE(disabledWhenEmptied);
    EXPECT_TRUE(enterIgnored);
    EXPECT_TRUE(enabledByBlanks);
    EXPECT_EQ(result, platform::IDOK);
    // A single call also shows that the Return on the empty line started nothing.
    ASSERT_EQ(m_calls.calls.size(), 1u);
    EXPECT_EQ(m_calls.calls[0].what, "winexec");
    EXPECT_EQ(m_calls.calls[0].text, "   ");
}

// The line is 315 bytes: 8 up to the opening quote, 300 letters, 2 bytes that are not UTF-8 and 5
// for the ending. It must survive the way into the box and back byte for byte.
TEST_F(RunDialog, TheWholeLineRunsNormallyOrMinimized) {
    // Longer than the 254 characters a cut would keep, with bytes that are
    // not UTF-8.
    const std::string line = "editor \"" + std::string(300, 'n') + "\xff\xfe.txt\"";
    for (const bool minimized : {false, true}) {
        // The recorder outlives each dialog; without this the second pass would find two calls.
        m_calls.calls.clear();
        const int result = Run([&](QDialog* d) {
            Line(d)->setText(platform::ToQString(line));
            if (minimized)
                Check(d, res::kRunMinimized);
            QTest::mouseClick(Ok(d), Qt::LeftButton);
        });
        EXPECT_EQ(result, platform::IDOK);
        ASSERT_EQ(m_calls.calls.size(), 1u);
        EXPECT_EQ(m_calls.calls[0].text, line);
        EXPECT_EQ(m_calls.calls[0].number,
                  minimized ? platform::SW_SHOWMINIMIZED : platform::SW_SHOWNORMAL);
    }
}

TEST_F(RunDialog, TheBoxHoldsNoMoreThanTheLongestCommandLine) {
    const std::size_t longest = platform::kMaxCommandLine;
    // "run " takes 4 characters, so the text is exactly as long as the limit.
    const std::string full = "run " + std::string(longest - 4, 'a');
    std::string accented;
    // Each letter is two bytes in UTF-8, so the text has the longest length in characters but
    // twice that in bytes. A limit counted in bytes would cut it in half.
    for (std::size_t i = 0; i < longest; ++i)
        accented += "\xc3\xa9";
    struct Case {
        const char* name;
        std::string opened, pasted;
        std::string held; // what the box holds and OK starts
    };
    // In the fourth case 4 characters are already there, so only the first longest - 4 of the
    // pasted letters fit, which gives the same text as full.
    const Case cases[] = {
        {"a line of the longest length opens whole", full, "", full},
        {"a full box takes no more", full, "b", full},
        {"a paste stops at the longest length", "", full + " past", full},
        {"so does a paste onto text", "run ", std::string(longest, 'a'), full},
        // Counted in characters, not in the bytes of their UTF-8.
        {"a line of letters past ASCII opens whole", accented, "", accented},
    };
    for (const Case& c : cases) {
        m_calls.calls.clear();
        std::size_t length = 0;
        const int result = Run(
            [&](QDialog* d) {
                if (!c.pasted.empty()) {
                    // After the text, which the box selects as it opens.
                    Line(d)->end(false);
                    QGuiApplication::clipboard()->setText(platform::ToQString(c.pasted));
                    QTest::keyClick(Line(d), Qt::Key_V, Qt::ControlModifier);
                }
                // QString counts UTF-16 units; the accented letter is one unit, so this equals the
                // character count here.
                length = static_cast<std::size_t>(Line(d)->text().size());
                QTest::mouseClick(Ok(d), Qt::LeftButton);
            },
            c.opened);
        EXPECT_EQ(result, platform::IDOK) << c.name;
        EXPECT_EQ(length, longest) << c.name;
        ASSERT_EQ(m_calls.calls.size(), 1u) << c.name;
        // Compared inside EXPECT_TRUE so that a failure does not print two very long strings.
        EXPECT_TRUE(m_calls.calls[0].text == c.held) << c.name;
    }
}

TEST_F(RunDialog, AFailedStartIsReportedOverTheDialogThatStaysOpenWithItsText) {
    // Makes the recorded start fail until the callback sets another result.
    m_calls.result = platform::kErrorFileNotFound;
    bool stayed = false;
    const int result = Run([&](QDialog* d) {
        Line(d)->setText("nosuchprogram --flag");
        Check(d, res::kRunMinimized);
        QTest::mouseClick(Ok(d), Qt::LeftButton);
        stayed = d->isVisible() && Line(d)->text() == "nosuchprogram --flag" &&
                 Control<QCheckBox>(d, res::kRunMinimized)->isChecked();
        // Corrected, the line starts and the dialog closes.
        m_calls.result = platform::kStarted;
        Line(d)->setText("realprogram");
        QTest::mouseClick(Ok(d), Qt::LeftButton);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, platform::IDOK);
    // In order: the failed start, its message box, and the start that worked.
    ASSERT_EQ(m_calls.calls.size(), 3u);
    const auto& box = m_calls.calls[1];
    EXPECT_EQ(box.what, "box");
    EXPECT_EQ(box.text, "File was not found.");
    EXPECT_EQ(box.params, "Quaylet");
    EXPECT_TRUE(box.ownerVisible); // owned by the Run dialog, shown over it
    EXPECT_EQ(m_calls.calls[2].text, "realprogram");
}

TEST_F(RunDialog, CancelAndEscapeStartNothingAndEveryOpeningStartsEmpty) {
    // Both passes share the fixture, so the second also shows that text and tick left by the first
    // do not come back.
    for (const bool escape : {false, true}) {
        bool empty = false;
        const int result = Run([&](QDialog* d) {
            empty = Line(d)->text().isEmpty() &&
                    !Control<QCheckBox>(d, res::kRunMinimized)->isChecked();
            Line(d)->setText("program");
            Check(d, res::kRunMinimized);
            if (escape)
                Press(d, Qt::Key_Escape);
            else
                QTest::mouseClick(Control<QPushButton>(d, res::kIdCancel), Qt::LeftButton);
        });
        EXPECT_TRUE(empty);
        EXPECT_EQ(result, platform::IDCANCEL);
    }
    EXPECT_TRUE(m_calls.calls.empty());
}

TEST_F(RunDialog, BrowseReplacesTheWholeLineQuotingAPathWithBlanks) {
    struct Case {
        std::string name;
        std::string expected; // in the line; {} for the path as chosen
    };
    const std::string plain = Touch("tool");
    const std::string blank = Touch("my tool");
    // A quote in the name calls for quoting even without a blank: say"hi becomes "say""hi" with
    // the inner quote doubled.
    const std::string quote = Touch("say\"hi");
    // Longer than any 255-byte buffer, and not UTF-8: it comes back whole.
    const std::string deep = std::string(200, 'd');
    // A file name is usually limited to 255 bytes, so the length is split: 200 for the directory,
    // a slash and 106 for the file make 307 below m_dir.
    ASSERT_EQ(mkdir((m_dir + "/" + deep).c_str(), 0755), 0);
    const std::string longPath = Touch(deep + "/" + std::string(100, 'f') + "\xe9\xff.exe");
    const Case cases[] = {
        {plain, plain},
        {longPath, longPath},
        {blank, "\"" + blank + "\""},
        {quote, "\"" + m_dir + "/say\"\"hi\""},
    };
    for (const Case& c : cases) {
        m_calls.calls.clear();
        std::string seeded, after;
        bool okEnabled = false;
        Run([&](QDialog* d) {
            // Set up before the Browse click, which returns only when the chooser has closed.
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
                // The old line has no quotes, so the chooser is offered all of it, blanks
                // included, and not just the part before the first blank.
                seeded = platform::FromQString(chooser->selectedFiles().value(0));
                // An absolute path in the name box is taken as it stands, whatever directory the
                // chooser shows.
                name->setText(platform::ToQString(c.name));
                QTest::keyClick(name, Qt::Key_Return);
            });
            Line(d)->setText(platform::ToQString(m_dir + "/old args here"));
            QTest::mouseClick(Control<QPushButton>(d, res::kRunBrowse), Qt::LeftButton);
            after = platform::FromQString(Line(d)->text());
            okEnabled = Ok(d)->isEnabled();
            d->reject();
        });
        EXPECT_EQ(seeded, m_dir + "/old args here") << c.name;
        EXPECT_EQ(after, c.expected);
        EXPECT_TRUE(okEnabled);
    }
}

TEST_F(RunDialog, BrowseOffersTheProgramOfAQuotedLineWithoutItsQuotes) {
    ASSERT_EQ(mkdir((m_dir + "/a b").c_str(), 0755), 0);
    Touch("a b/prog");
    Touch("say\"hi");
    struct Case {
        std::string line;
        std::string directory, name;
    };
    // The reverse of the quoting Browse does: the outer quotes go, a doubled quote becomes one,
    // and arguments after the closing quote, such as -x "y z", are not offered.
    const Case cases[] = {
        {"\"" + m_dir + "/a b/prog\"", m_dir + "/a b", "prog"}, // as Browse left it
        {"\"" + m_dir + "/a b/prog\" -x \"y z\"", m_dir + "/a b", "prog"},
        {"\"" + m_dir + "/say\"\"hi\"", m_dir, "say\"hi"},
    };
    for (const Case& c : cases) {
        std::string directory, name;
        Run([&](QDialog* d) {
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                // Read while the chooser is open; rejecting it afterwards leaves the line alone.
                directory = platform::FromQString(chooser->directory().absolutePath());
                name =
                    platform::FromQString(chooser->findChild<QLineEdit*>("fileNameEdit")->text());
                chooser->reject();
            });
            Line(d)->setText(platform::ToQString(c.line));
            QTest::mouseClick(Control<QPushButton>(d, res::kRunBrowse), Qt::LeftButton);
            d->reject();
        });
        EXPECT_EQ(directory, c.directory) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
    }
}

TEST_F(RunDialog, BrowseCancelledKeepsTheLine) {
    std::string after;
    Run([&](QDialog* d) {
        Line(d)->setText("keep me");
        WhenModal<QFileDialog>([](QFileDialog* chooser) { chooser->reject(); });
        QTest::mouseClick(Control<QPushButton>(d, res::kRunBrowse), Qt::LeftButton);
        after = Line(d)->text().toStdString();
        d->reject();
    });
    EXPECT_EQ(after, "keep me");
}

TEST_F(RunDialog, HelpOpensTheRunTopicAndTheDialogStays) {
    bool stayed = false;
    Run([&](QDialog* d) {
        QTest::mouseClick(Control<QPushButton>(d, res::kRunHelp), Qt::LeftButton);
        stayed = d->isVisible();
        d->reject();
    });
    EXPECT_TRUE(stayed);
    // Exactly one call: help starts no program and shows no message box.
    ASSERT_EQ(m_calls.calls.size(), 1u);
    EXPECT_EQ(m_calls.calls[0].what, "help");
    EXPECT_EQ(m_calls.calls[0].text, "Run");
    EXPECT_EQ(m_calls.calls[0].params, "quaylet.hlp");
    EXPECT_EQ(m_calls.calls[0].number, static_cast<int>(platform::HELP_KEY));
    EXPECT_TRUE(m_calls.calls[0].ownerVisible);
}

TEST_F(RunDialog, OpensCentredOnThePrimaryScreen) {
    QRect frame;
    Run([&](QDialog* d) {
        // Taken while the dialog is shown. The expected origin is worked out from this same width
        // and height, so the test holds for whatever size the dialog has.
        frame = d->frameGeometry();
        d->reject();
    });
    const platform::ScreenPoint expected =
        platform::CenteredOrigin(m_screen.PrimaryScreenArea(), frame.width(), frame.height());
    EXPECT_EQ(frame.x(), expected.x);
    EXPECT_EQ(frame.y(), expected.y);
}

} // namespace
