// Another program of the user's that takes the session-bus name of the dock
// of WINDOWSDIRECTORY before the dock does and answers every call there as
// the dock would: `bus_impostor WINDOWSDIRECTORY LOG`. Each call it gets
// goes to LOG as a line, member and arguments, so a test sees what reached
// it; it prints "owned" once the name is its own, and runs until killed.
#include "platform/bus/dock_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <cstdio>

namespace {

class Recorder final : public QDBusVirtualObject {
public:
    explicit Recorder(const char* log) : m_log(QString::fromLocal8Bit(log)) {}

    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QStringList arguments;
        for (const QVariant& argument : message.arguments())
            arguments << argument.toString();
        const QString line = message.member() + "(" + arguments.join(", ") + ")\n";
        if (m_log.open(QIODevice::Append))
            m_log.write(line.toUtf8());
        m_log.close();
        connection.send(message.createReply());
        return true;
    }

private:
    QFile m_log;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: bus_impostor WINDOWSDIRECTORY LOG\n", stderr);
        return 2;
    }
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Recorder recorder(argv[2]);
    // Every object path: a client may call the dock's or any other.
    if (!bus.registerVirtualObject("/", &recorder, QDBusConnection::SubPath) ||
        !bus.registerService(QString::fromStdString(platform::DockBusName(argv[1])))) {
        std::fprintf(stderr, "bus_impostor: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("owned");
    std::fflush(stdout);
    return application.exec();
}
