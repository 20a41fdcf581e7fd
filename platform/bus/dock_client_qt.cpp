#include "platform/bus/dock_bus_qt.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {

// Long enough for a dock that has only just taken its lock to make its
// window and take its name on a loaded machine.
constexpr int kNameWaitMs = 5000;
// The dock answers at once: what a command opens comes after the answer.
constexpr int kAnswerWaitMs = 10000;

bool NameOwned(QDBusConnection& bus, const QString& name) {
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(name);
    return owned.isValid() && owned.value();
}

// Waits until NAME has an owner on BUS, at most kNameWaitMs.
bool WaitForName(QDBusConnection& bus, const QString& name) {
    QDBusServiceWatcher watcher(name, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    // Asked after the watch began, so an owner that comes in between is seen.
    if (NameOwned(bus, name))
        return true;
    QTimer::singleShot(kNameWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return NameOwned(bus, name);
}

QDBusMessage CallOf(const QString& name, const DockRequest& request) {
    QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(kDockObjectPath),
                                                       QLatin1String(kDockInterface),
                                                       QLatin1String(MethodName(request.method)));
    if (request.method == DockMethod::kOpenRun)
        call << QString::fromStdString(request.commandLine);
    else if (request.method == DockMethod::kStartItem)
        call << request.item;
    return call;
}

} // namespace

DockAnswer SendDockRequest(const std::string& windowsDirectory, const DockRequest& request) {
    int argc = 1;
    char program[] = "quaylet";
    char* argv[] = {program, nullptr};
    QCoreApplication application(argc, argv);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {false, "no session bus: " + bus.lastError().message().toStdString()};
    const QString name = QString::fromStdString(DockBusName(windowsDirectory));
    if (!WaitForName(bus, name))
        return {false, "the dock of " + windowsDirectory + " is not on the session bus (" +
                           name.toStdString() + ")"};
    const QDBusMessage reply = bus.call(CallOf(name, request), QDBus::Block, kAnswerWaitMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {false, reply.errorMessage().toStdString()};
    return {true, {}};
}

} // namespace platform
