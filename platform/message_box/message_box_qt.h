#pragma once
// Message boxes over QMessageBox, centred on the screen like the dialogs
// and never left iconified. A system-modal box stays above every window, as
// the dock's start errors must.

#include "platform/message_box/message_box.h"
#include "platform/screen/screen.h"

namespace platform {

class QtMessageBoxes final : public MessageBoxes {
public:
    // Boxes are centred on SCREEN's primary screen.
    explicit QtMessageBoxes(const Screen& screen) : m_screen(screen) {}

    int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                   unsigned type) override;

private:
    const Screen& m_screen;
};

} // namespace platform
