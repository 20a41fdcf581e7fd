#include "platform/window/owner_activation.h"
#include "platform/window/window_system.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The owner whose activation a modal window that just closed is to give
// back. Given back from the event loop, unless another modal window opens
// first (a message box that reports what the closed dialog could not save):
// that one takes the return over, and the window manager's activation of it
// is not undone.
QPointer<QWindow>& PendingOwner() {
    static QPointer<QWindow> owner;
    return owner;
}

class ActivateOwnerWhenHidden final : public QObject {
public:
    explicit ActivateOwnerWhenHidden(QWidget& modal) : QObject(&modal), m_modal(modal) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_modal)
            return false;
        QWindow* owner = OwnerWindow();
        if (event->type() == QEvent::Show) {
            // The modal window is not mapped yet: the focus is where it was.
            m_ownerWasActive =
                owner && (QGuiApplication::focusWindow() == owner || PendingOwner() == owner);
            if (PendingOwner() == owner)
                PendingOwner() = nullptr;
        } else if (event->type() == QEvent::Hide && m_ownerWasActive && owner) {
            m_ownerWasActive = false;
            PendingOwner() = owner;
            QTimer::singleShot(0, owner, [owner] {
                if (PendingOwner() != owner)
                    return;
                PendingOwner() = nullptr;
                ActivateWindow(*owner);
            });
        }
        return false;
    }

private:
    QWindow* OwnerWindow() const {
        QWidget* owner = m_modal.parentWidget();
        return owner ? owner->window()->windowHandle() : nullptr;
    }

    QWidget& m_modal;
    bool m_ownerWasActive = false;
};

} // namespace

void ReturnActivationToOwner(QWidget& modal) {
    modal.installEventFilter(new ActivateOwnerWhenHidden(modal));
}

} // namespace platform
