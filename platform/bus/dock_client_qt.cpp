#include "platform/bus/dock_bus_qt.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>
#include <optional>
#include <string>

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

struct Owner {
    QString uniqueName;
    std::optional<pid_t> pid;
};

// NAME's owner on BUS: its unique name, which the bus gives no other
// connection ever, and the process the bus daemon saw connect with it.
std::optional<Owner> OwnerOf(QDBusConnection& bus, const QString& name) {
    const QDBusReply<QString> unique = bus.interface()->serviceOwner(name);
    if (!unique.isValid())
        return std::nullopt;
    Owner owner{unique.value(), std::nullopt};
    if (const QDBusReply<uint> pid = bus.interface()->servicePid(owner.uniqueName); pid.isValid())
        owner.pid = static_cast<pid_t>(pid.value());
    return owner;
}

// Why OWNER of NAME is not the dock that holds the lock, or nothing when it
// is. Any program of the user's may take the name first; only the dock holds
// the lock, and the kernel names its process.
std::optional<std::string> NotTheDock(const Owner& owner, const LockHolder& holder,
                                      const QString& name) {
    if (owner.pid && owner.pid == holder.pid)
        return std::nullopt;
    const std::string by =
        owner.pid
            ? "process " + std::to_string(*owner.pid) + " (" + owner.uniqueName.toStdString() + ")"
            : owner.uniqueName.toStdString() + ", whose process the bus does not tell";
    const std::string dock =
        holder.pid ? "process " + std::to_string(*holder.pid) : "which no process holds now";
    return "the bus name " + name.toStdString() + " is owned by " + by +
           ", not by the dock that holds the lock " + holder.path + " (" + dock +
           "); nothing was sent";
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

DockAnswer SendDockRequest(const SingleInstance& lock, const std::string& windowsDirectory,
                           const DockRequest& request) {
    int argc = 1;
    char program[] = "quaylet";
    char* argv[] = {program, nullptr};
    QCoreApplication application(argc, argv);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {DockOutcome::kFailed, "no session bus: " + bus.lastError().message().toStdString()};
    const QString name = QString::fromStdString(DockBusName(windowsDirectory));
    const std::optional<Owner> owner = WaitForName(bus, name) ? OwnerOf(bus, name) : std::nullopt;
    if (!owner)
        return {DockOutcome::kFailed, "the dock of " + windowsDirectory +
                                          " is not on the session bus (" + name.toStdString() +
                                          ")"};
    if (const std::optional<std::string> impostor = NotTheDock(*owner, lock.Holder(), name))
        return {DockOutcome::kNotTheDock, *impostor};
    // To the connection checked: the name may change hands meanwhile.
    const QDBusMessage reply =
        bus.call(CallOf(owner->uniqueName, request), QDBus::Block, kAnswerWaitMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {DockOutcome::kFailed, reply.errorMessage().toStdString()};
    return {DockOutcome::kDone, {}};
}

} // namespace platform
