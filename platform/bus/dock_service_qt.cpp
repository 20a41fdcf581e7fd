#include "platform/bus/dock_bus_qt.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QThread>
#include <optional>
#include <string>

namespace platform {

namespace {

// What `gdbus introspect` shows of the dock: the methods of MethodName with
// the arguments of MethodSignature, which are all RequestOf takes.
constexpr char kInterfaceXml[] = R"(  <interface name="org.quaylet.Quaylet">
    <method name="OpenRun">
      <arg name="command_line" type="s" direction="in"/>
    </method>
    <method name="Activate"/>
    <method name="StartItem">
      <arg name="number" type="i" direction="in"/>
    </method>
    <method name="Quit"/>
    <method name="Reload"/>
  </interface>
)";

// A dialog or popup menu of the dock runs a loop of its own inside the main
// one. A command then would act behind it, as a click on the dock cannot.
bool InsideDialogOrMenu() {
    return QThread::currentThread()->loopLevel() > 1;
}

} // namespace

class DockService::Object final : public QDBusVirtualObject {
public:
    explicit Object(DockCommands& commands) : m_commands(commands) {}

    QString introspect(const QString& /*path*/) const override {
        return QString::fromLatin1(kInterfaceXml);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(kDockInterface))
            return false;
        // Qt may hand the call over on its bus thread; the dock lives on the
        // main one.
        QMetaObject::invokeMethod(
            this, [this, message, connection] { connection.send(Perform(message)); },
            Qt::QueuedConnection);
        return true;
    }

private:
    QDBusMessage Perform(const QDBusMessage& call) {
        const std::optional<DockMethod> method = MethodOf(call);
        if (!method)
            return call.createErrorReply(QDBusError::UnknownMethod,
                                         QStringLiteral("No method %1 with signature \"%2\"")
                                             .arg(call.member(), call.signature()));
        // Measured before the line is copied: a line of millions of
        // characters costs the dock nothing but this answer.
        if (*method == DockMethod::kOpenRun)
            if (const std::optional<std::string> refusal =
                    CommandLineRefusal(static_cast<std::size_t>(Argument(call).toString().size())))
                return call.createErrorReply(QLatin1String(kTooLongError),
                                             QString::fromStdString(*refusal));
        if (!TakenWhileBusy(*method) && InsideDialogOrMenu())
            return call.createErrorReply(
                QLatin1String(kBusyError),
                QStringLiteral("the dock has a dialog or menu open; close it first"));
        const DockRequest request = RequestOf(*method, call);
        if (!CarryOut(m_commands, request))
            return call.createErrorReply(
                QLatin1String(kNoSuchItemError),
                QStringLiteral("the dock has no item %1").arg(request.item));
        return call.createReply();
    }

    // The method of the interface CALL names with its arguments.
    static std::optional<DockMethod> MethodOf(const QDBusMessage& call) {
        return MethodOfCall(call.member().toStdString(), call.signature().toStdString());
    }

    static QVariant Argument(const QDBusMessage& call) { return call.arguments().value(0); }

    static DockRequest RequestOf(DockMethod method, const QDBusMessage& call) {
        DockRequest request;
        request.method = method;
        if (method == DockMethod::kOpenRun)
            request.commandLine = Argument(call).toString().toStdString();
        else if (method == DockMethod::kStartItem)
            request.item = Argument(call).toInt();
        return request;
    }

    DockCommands& m_commands;
};

DockService::DockService(const std::string& windowsDirectory, DockCommands& commands)
    : m_object(std::make_unique<Object>(commands)), m_name(DockBusName(windowsDirectory)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_fault = {ServiceFault::Kind::kNoBus,
                   "no session bus: " + bus.lastError().message().toStdString()};
        return;
    }
    if (!bus.registerVirtualObject(QLatin1String(kDockObjectPath), m_object.get())) {
        m_fault = {ServiceFault::Kind::kTaken,
                   "the object path " + std::string(kDockObjectPath) + " is taken"};
        return;
    }
    // Only the dock that holds the Windows directory's lock gets here, so
    // another owner of the name is no dock of ours: it is left alone, and
    // the commands' senders refuse it too.
    const QString name = QString::fromStdString(m_name);
    if (bus.registerService(name))
        return;
    const QDBusReply<uint> owner = bus.interface()->servicePid(name);
    m_fault = {ServiceFault::Kind::kTaken,
               "the bus name " + m_name + " is taken by " +
                   (owner.isValid() ? "process " + std::to_string(owner.value())
                                    : std::string("another program"))};
}

DockService::~DockService() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.unregisterService(QString::fromStdString(m_name));
        bus.unregisterObject(QLatin1String(kDockObjectPath));
    }
}

} // namespace platform
