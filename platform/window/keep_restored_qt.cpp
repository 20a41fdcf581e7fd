#include "platform/window/keep_restored.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

class RestoreWhenMinimized final : public QObject {
public:
    explicit RestoreWhenMinimized(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::WindowStateChange &&
            m_window.isMinimized()) {
            // Leaving the state maps the window again, which the window
            // manager takes as a request to show it.
            m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void KeepRestored(QWidget& window) {
    window.installEventFilter(new RestoreWhenMinimized(window));
}

} // namespace platform
