// The commands other programs give the dock over the session bus, called
// as the bus service calls them: each answers at once and does its work
// once control is back in the event loop, as the mouse would.

#include "dock_use_support.h"
#include "res/dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace docktest {
namespace {

class DockRemote : public DockUse {
protected:
    // An item line holds the icon file, icon index, program, parameters, directory, sound, prompt
    // flag and show number. The second item differs from the first in each field that a start
    // passes on, so a wrong index would be noticed.
    CDockWnd& Make() {
        return MakeDock("Enable Sound Support=1\n", {",-1,/bin/first,-a,,one.wav,0,1~",
                                                     ",-1,/bin/second,-b x,/tmp,two.wav,0,7~"});
    }
    // The conversion leaves only the interface that the bus service calls, not the window's own
    // members.
    static platform::DockCommands& Commands(CDockWnd& dock) { return dock; }
};

TEST_F(DockRemote, StartItemCountsFromOneAndStartsAsAClickDoes) {
    platform::DockCommands& commands = Commands(Make());
    // With two items the valid numbers are 1 and 2; 0, one past the end and a negative number are
    // refused.
    for (int number : {0, 3, -1})
        EXPECT_FALSE(commands.StartItem(number)) << number;
    ASSERT_TRUE(commands.StartItem(2));
    // The caller has its answer before anything starts.
    EXPECT_TRUE(recorder.calls.empty());
    QCoreApplication::processEvents();
    // The sound comes before the program, and the show number 7 of the item line reaches the start
    // unchanged.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].what, "sound");
    EXPECT_EQ(recorder.calls[0].text, "two.wav");
    EXPECT_EQ(recorder.calls[1].what, "start");
    EXPECT_EQ(recorder.calls[1].text, "/bin/second");
    EXPECT_EQ(recorder.calls[1].params, "-b x");
    EXPECT_EQ(recorder.calls[1].dir, "/tmp");
    EXPECT_EQ(recorder.calls[1].number, 7);
}

TEST_F(DockRemote, StartItemOfAnItemThatAsksOpensItsPrompt) {
    platform::DockCommands& commands =
        Commands(MakeDock("", {",-1,/bin/first,-a,,,0,1~", ",-1,/bin/asks,-p,,,1,1~"}));
    std::string proposed;
    // Arranged before the start, because the prompt runs its own event loop inside the wait below
    // and would otherwise stay open.
    dialogtest::WhenModal<QDialog>([&proposed](QDialog* prompt) {
        proposed = dialogtest::Control<QLineEdit>(prompt, res::kParamsEdit)->text().toStdString();
        prompt->reject();
    });
    ASSERT_TRUE(commands.StartItem(2));
    QTest::qWait(200);
    EXPECT_EQ(proposed, "-p");
    EXPECT_TRUE(recorder.Calls("start").empty());
}

TEST_F(DockRemote, OpenRunOpensRunHoldingTheCommandLine) {
    platform::DockCommands& commands = Commands(Make());
    for (const std::string line : {"PROGRAM a \"b c\"", ""}) {
        // A text no case uses, so that a dialog that never opened is not taken for one holding an
        // empty line.
        QString text = QStringLiteral("unset");
        bool okEnabled = false;
        dialogtest::WhenModal<QDialog>([&](QDialog* run) {
            text = dialogtest::Control<QLineEdit>(run, res::kRunCommandLine)->text();
            okEnabled = dialogtest::Control<QPushButton>(run, res::kIdOk)->isEnabled();
            run->reject();
        });
        commands.OpenRun(line);
        QTest::qWait(200);
        EXPECT_EQ(text.toStdString(), line);
        EXPECT_EQ(okEnabled, !line.empty()) << line;
    }
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(DockRemote, QuitClosesTheDockAndWritesItsPreferences) {
    // A dock of its own: the fixture's would be closed twice.
    dir.Write("quaylet.ini", "[Preferences]\nDock Offset=7\n");
    auto* dock = new CDockWnd(services);
    dock->ShowWindow(SW_SHOWNORMAL);
    // The guarded pointer becomes null when the widget is deleted, which the test can ask after
    // DOCK itself is no longer valid.
    const QPointer<QWidget> widget = WidgetOf(*dock);
    dock->m_prefs.m_nDockOffset = 12;
    Commands(*dock).Quit();
    // Quit only queues the closing, so the window still stands until the event loop runs.
    EXPECT_TRUE(widget->isVisible());
    QTest::qWait(100);
    EXPECT_TRUE(widget.isNull());
    EXPECT_NE(dir.Read("quaylet.ini").find("Dock Offset=12\n"), std::string::npos)
        << dir.Read("quaylet.ini");
}

} // namespace
} // namespace docktest
