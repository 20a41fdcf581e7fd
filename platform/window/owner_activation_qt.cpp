#include "platform/window/owner_activation.h"
#include "platform/window/window_system.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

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
            m_ownerWasActive = owner && QGuiApplication::focusWindow() == owner;
        } else if (event->type() == QEvent::Hide && m_ownerWasActive && owner) {
            m_ownerWasActive = false;
            ActivateWindow(*owner);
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
