#include "ui/modal_wait.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

// The innermost popup menu, or else the dialog or message box on top.
QWidget* OpenModal() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

} // namespace

// Watches the modal widget on top until it hides, then looks again: a
// command chosen from a menu may open a dialog right after it, and a dialog
// may close onto another.
class ModalWaiter final : public QObject {
public:
    void Wait(std::function<void()> done) {
        m_done = std::move(done);
        Check();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_open && event->type() == QEvent::Hide)
            LookAgainLater();
        return false;
    }

private:
    void Check() {
        if (!m_done)
            return;
        if (m_open)
            m_open->removeEventFilter(this);
        m_open = OpenModal();
        if (!m_open) {
            std::exchange(m_done, {})();
            return;
        }
        m_open->installEventFilter(this);
        connect(m_open, &QObject::destroyed, this, &ModalWaiter::LookAgainLater,
                Qt::UniqueConnection);
    }

    // Qt takes the widget off its modal and popup lists after the hide.
    void LookAgainLater() {
        QTimer::singleShot(0, this, [this] { Check(); });
    }

    std::function<void()> m_done;
    QPointer<QWidget> m_open;
};

ModalWait::ModalWait() : m_waiter(std::make_unique<ModalWaiter>()) {}

ModalWait::~ModalWait() = default;

void ModalWait::CallWhenNoneOpen(std::function<void()> done) {
    m_waiter->Wait(std::move(done));
}

} // namespace ui
