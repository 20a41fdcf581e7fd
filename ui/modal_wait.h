#pragma once
// ModalWait: holds back one call while a dialog, message box or popup menu
// of the program is open, so that work arriving from outside (a changed
// configuration file) never changes what an open dialog works on. The call
// is dropped when the wait goes first.

#include <functional>
#include <memory>

namespace ui {

class ModalWaiter;

class ModalWait final {
public:
    ModalWait();
    ~ModalWait();
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;

    // Calls DONE at once when nothing modal is open, otherwise from the
    // event loop once the last one has closed. A call still waiting is
    // replaced.
    void CallWhenNoneOpen(std::function<void()> done);

private:
    std::unique_ptr<ModalWaiter> m_waiter;
};

} // namespace ui
