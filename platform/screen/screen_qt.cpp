/*
 * Answers from the QScreen that Qt calls primary at the moment of asking, and turns two Qt signals
 * into one callback: a change of which screen is primary, and a change of that screen's geometry.
 */
#include "platform/screen/screen_qt.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace platform {

namespace {

class QtScreenWatch final : public ScreenWatch {
public:
    explicit QtScreenWatch(std::function<void()> changed) : m_changed(std::move(changed)) {
        WatchPrimary();
        m_primaryChanged =
            QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, [this](QScreen*) {
                WatchPrimary();
                m_changed();
            });
    }
    ~QtScreenWatch() override {
        // The lambdas capture this and are tied to no receiver object, so Qt would go on calling
        // them after the watch is gone.
        QObject::disconnect(m_primaryChanged);
        QObject::disconnect(m_geometryChanged);
    }
    QtScreenWatch(const QtScreenWatch&) = delete;
    QtScreenWatch& operator=(const QtScreenWatch&) = delete;

private:
    // Follows the geometry of whichever screen is primary now.
    void WatchPrimary() {
        // Dropping the old connection first keeps a screen that is no longer primary from
        // reporting.
        QObject::disconnect(m_geometryChanged);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            m_geometryChanged = QObject::connect(screen, &QScreen::geometryChanged,
                                                 [this](const QRect&) { m_changed(); });
    }

    std::function<void()> m_changed;
    QMetaObject::Connection m_primaryChanged;
    QMetaObject::Connection m_geometryChanged;
};

} // namespace

ScreenArea QtScreen::PrimaryScreenArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A null QRect has origin 0,0 and width and height 0, the answer promised for no screen.
    const QRect geometry = screen ? screen->geometry() : QRect();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

std::unique_ptr<ScreenWatch> QtScreen::WatchPrimaryScreen(std::function<void()> changed) {
    return std::make_unique<QtScreenWatch>(std::move(changed));
}

} // namespace platform
