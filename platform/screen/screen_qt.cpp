#include "platform/screen/screen.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace platform {

namespace {

QRect PrimaryGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

int GetDeviceCaps(int index) {
    switch (index) {
    case HORZRES:
        return PrimaryGeometry().width();
    case VERTRES:
        return PrimaryGeometry().height();
    default:
        return 0;
    }
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? kIconSide : 0;
}

ScreenOrigin PrimaryScreenOrigin() {
    const QRect geometry = PrimaryGeometry();
    return {geometry.x(), geometry.y()};
}

ScreenArea PrimaryScreenArea() {
    const QRect geometry = PrimaryGeometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

struct ScreenWatch::Connections {
    std::function<void()> changed;
    QMetaObject::Connection primaryChanged;
    QMetaObject::Connection geometryChanged;

    // Follows the geometry of whichever screen is primary now.
    void WatchPrimary() {
        QObject::disconnect(geometryChanged);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            geometryChanged = QObject::connect(screen, &QScreen::geometryChanged,
                                               [this](const QRect&) { changed(); });
    }
};

ScreenWatch::ScreenWatch(std::function<void()> changed)
    : m_connections(std::make_unique<Connections>()) {
    m_connections->changed = std::move(changed);
    m_connections->WatchPrimary();
    Connections* connections = m_connections.get();
    m_connections->primaryChanged =
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, [connections](QScreen*) {
            connections->WatchPrimary();
            connections->changed();
        });
}

ScreenWatch::~ScreenWatch() {
    QObject::disconnect(m_connections->primaryChanged);
    QObject::disconnect(m_connections->geometryChanged);
}

} // namespace platform
