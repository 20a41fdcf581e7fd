#include "platform/bus/dock_bus_qt.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

namespace platform {

namespace {

// What `gdbus introspect` shows of the dock; kept beside the dispatch in
// Object::Perform, which takes exactly these methods.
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
        const QString method = call.member();
        const QList<QVariant> args = call.arguments();
        const auto argIs = [&](QMetaType::Type type) {
            return args.size() == 1 && args[0].metaType().id() == type;
        };
        if (method == QLatin1String(MethodName(DockMethod::kActivate)) && args.isEmpty()) {
            m_commands.Activate();
            return call.createReply();
        }
        if (method == QLatin1String(MethodName(DockMethod::kReload)) && args.isEmpty()) {
            m_commands.Reload();
            return call.createReply();
        }
        const bool known =
            (method == QLatin1String(MethodName(DockMethod::kOpenRun)) &&
             argIs(QMetaType::QString)) ||
            (method == QLatin1String(MethodName(DockMethod::kStartItem)) &&
             argIs(QMetaType::Int)) ||
            (method == QLatin1String(MethodName(DockMethod::kQuit)) && args.isEmpty());
        if (!known)
            return call.createErrorReply(
                QDBusError::UnknownMethod,
                QStringLiteral("No method %1 with signature \"%2\"").arg(method, call.signature()));
        if (InsideDialogOrMenu())
            return call.createErrorReply(
                QLatin1String(kBusyError),
                QStringLiteral("the dock has a dialog or menu open; close it first"));
        if (method == QLatin1String(MethodName(DockMethod::kOpenRun))) {
            m_commands.OpenRun(args[0].toString().toStdString());
        } else if (method == QLatin1String(MethodName(DockMethod::kStartItem))) {
            const int number = args[0].toInt();
            if (!m_commands.StartItem(number))
                return call.createErrorReply(QLatin1String(kNoSuchItemError),
                                             QStringLiteral("the dock has no item %1").arg(number));
        } else {
            m_commands.Quit();
        }
        return call.createReply();
    }

    DockCommands& m_commands;
};

DockService::DockService(const std::string& windowsDirectory, DockCommands& commands)
    : m_object(std::make_unique<Object>(commands)), m_name(DockBusName(windowsDirectory)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_fault = "no session bus: " + bus.lastError().message().toStdString();
        return;
    }
    if (!bus.registerVirtualObject(QLatin1String(kDockObjectPath), m_object.get())) {
        m_fault = "the object path " + std::string(kDockObjectPath) + " is taken";
        return;
    }
    // Only the dock that holds the Windows directory's lock gets here, so
    // another owner of the name is no dock of ours: it is left alone.
    if (!bus.registerService(QString::fromStdString(m_name)))
        m_fault =
            "the bus name " + m_name + " is taken: " + bus.lastError().message().toStdString();
}

DockService::~DockService() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.unregisterService(QString::fromStdString(m_name));
        bus.unregisterObject(QLatin1String(kDockObjectPath));
    }
}

} // namespace platform
