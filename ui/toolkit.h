#pragma once
// The window system connection for the whole run: made in main() before
// any window, and closed last. Under a Wayland session it picks XWayland so
// that the dock's exact placement holds. Every dialog, message box and
// menu gets the classic raised and sunken look of the dock's own buttons
// (Qt's "Windows" style) unless the user names a style Qt has: "-style
// NAME" or "-style=NAME" (also with two dashes), or else QT_STYLE_OVERRIDE.

#include <memory>

namespace ui {

class Toolkit final {
public:
    // The dock: Qt sees only the program's name, so no other command-line
    // argument changes what the dock does. ARGV ends with a null pointer.
    explicit Toolkit(char** argv);
    // Helper programs that hand Qt their arguments.
    Toolkit(int& argc, char** argv);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> m_application;
};

} // namespace ui
