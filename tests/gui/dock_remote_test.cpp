// The commands other programs give the dock over the session bus, called
// as the bus service calls them: each answers at once and does its work
// once control is back in the event loop, as the mouse would. And the real
// service on a bus of the test's own, for what it refuses before the dock
// sees it.

#include "dock_use_support.h"
#include "platform/bus/dock_bus_qt.h"
#include "platform/shell/command_line.h"
#include "private_bus.h"
#include "res/dialogs.h"
#include "scoped_env.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace docktest {
namespace {

// Drives the dock through platform::DockCommands, the interface that the bus service is given too,
// so most tests here need no bus.
class DockRemote : public DockUse {
protected:
    // The two items differ in program, parameters, directory, sound and last number, so starting
    // the wrong one shows in the recorder. Sound support is on to have the sound recorded as well.
    CDockWnd& Make() {
        return MakeDock("Enable Sound Support=1\n", {",-1,/bin/first,-a,,one.wav,0,1~",
                                                     ",-1,/bin/second,-b x,/tmp,two.wav,0,7~"});
    }
    // Narrows the dock to the interface, which leaves the tests only the calls a bus client can
    // cause.
    static platform::DockCommands& Commands(CDockWnd& dock) { return dock; }
};

// With two items the valid numbers are 1 and 2; 0, 3 and -1 are refused by the return value.
TEST_F(DockRemote, StartItemCountsFromOneAndStartsAsAClickDoes) {
    platform::DockCommands& commands = Commands(Make());
    for (int number : {0, 3, -1})
        EXPECT_FALSE(commands.StartItem(number)) << number;
    ASSERT_TRUE(commands.StartItem(2));
    // The caller has its answer before anything starts.
    EXPECT_TRUE(recorder.calls.empty());
    // Runs the start that StartItem left in the event queue. The sound is recorded before the
    // program, and the 7 is the last field of the item's line.
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].what, "sound");
    EXPECT_EQ(recorder.calls[0].text, "two.wav");
    EXPECT_EQ(recorder.calls[1].what, "start");
    EXPECT_EQ(recorder.calls[1].text, "/bin/second");
    EXPECT_EQ(recorder.calls[1].params, "-b x");
    EXPECT_EQ(recorder.calls[1].dir, "/tmp");
    EXPECT_EQ(recorder.calls[1].number, 7);
}

// The 1 before the last field of the second item makes it ask for its parameters. Rejecting the
// prompt must start nothing.
TEST_F(DockRemote, StartItemOfAnItemThatAsksOpensItsPrompt) {
    platform::DockCommands& commands =
        Commands(MakeDock("", {",-1,/bin/first,-a,,,0,1~", ",-1,/bin/asks,-p,,,1,1~"}));
    std::string proposed;
    // Set up before StartItem, since the prompt opens inside the wait below and would hold its
    // loop until someone closes it.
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
        // A starting value that neither line equals tells a dialog that did not open from one that
        // opened empty.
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
        // An empty line still opens Run, but with OK disabled.
        EXPECT_EQ(okEnabled, !line.empty()) << line;
    }
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(DockRemote, OverTheBusOpenRunTakesLinesUpToTheLongestAndRefusesLongerOnesWhole) {
    test_support::PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    // The address must be in the environment before the service is made, so that it joins the
    // test's bus and not the user's session. The service lives in the inner block and is gone
    // before the address and the bus are.
    const test_support::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    {
        platform::DockService service(dir.Path(), Commands(Make()));
        ASSERT_FALSE(service.Fault()) << service.Fault()->reason;
        // Another program, on a connection of its own.
        QDBusConnection client =
            QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "client");
        ASSERT_TRUE(client.isConnected());
        // Every dialog the dock opens is closed again, its line kept.
        std::optional<QString> shown;
        // The timer also fires inside a dialog's own event loop, which is how a dialog that blocks
        // the code below it gets closed.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            if (auto* run = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialogtest::Control<QLineEdit>(run, res::kRunCommandLine)->text();
                run->reject();
            }
        });
        watch.start(10);
        const std::size_t longest = platform::kMaxCommandLine;
        // The longest line allowed, the first one beyond it, and one far beyond it.
        for (const std::size_t length : {longest, longest + 1, std::size_t{4'000'000}}) {
            SCOPED_TRACE(length);
            shown.reset();
            const QString line(static_cast<qsizetype>(length), QLatin1Char('x'));
            QDBusMessage call = QDBusMessage::createMethodCall(
                QString::fromStdString(platform::DockBusName(dir.Path())),
                QLatin1String(platform::kDockObjectPath), QLatin1String(platform::kDockInterface),
                QStringLiteral("OpenRun"));
            call << line;
            // The service answers from this same thread's event loop, so a blocking call would
            // wait for an answer that could not be given.
            const QDBusPendingCall answer = client.asyncCall(call);
            ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.isFinished(); }, 30000));
            // What the dock posted before it answered has its turn.
            QCoreApplication::processEvents();
            if (length <= longest) {
                EXPECT_FALSE(answer.isError()) << answer.error().message().toStdString();
                ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown.has_value(); }));
                // Compared as a bool because EXPECT_EQ would print both lines in full on a
                // failure.
                EXPECT_TRUE(*shown == line);
            } else {
                EXPECT_EQ(answer.error().name().toStdString(), platform::kTooLongError);
                // CommandLineRefusal gives no text for a length it accepts; "taken" then makes the
                // comparison fail instead of the access to an empty optional.
                EXPECT_EQ(answer.error().message().toStdString(),
                          platform::CommandLineRefusal(length).value_or("taken"));
                EXPECT_FALSE(shown);
            }
        }
    }
    // Qt keeps a named connection until it is told to drop it; the client object that used it
    // ended with the block.
    QDBusConnection::disconnectFromBus("client");
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(DockRemote, QuitClosesTheDockAndWritesItsPreferences) {
    // A dock of its own: the fixture's would be closed twice.
    dir.Write("quaylet.ini", "[Preferences]\nDock Offset=7\n");
    auto* dock = new CDockWnd(services);
    dock->ShowWindow(SW_SHOWNORMAL);
    // Becomes null when the widget is deleted, so it can still be asked after the dock is gone.
    const QPointer<QWidget> widget = WidgetOf(*dock);
    // Changed in memory only: the file still says 7, so a 12 in it can come only from the write on
    // closing.
    dock->m_prefs.m_nDockOffset = 12;
    Commands(*dock).Quit();
    // Quit has returned but the dock is still there; it closes in the event loop during the wait
    // below.
    EXPECT_TRUE(widget->isVisible());
    QTest::qWait(100);
    EXPECT_TRUE(widget.isNull());
    EXPECT_NE(dir.Read("quaylet.ini").find("Dock Offset=12\n"), std::string::npos)
        << dir.Read("quaylet.ini");
}

} // namespace
} // namespace docktest
