#pragma once
// The window system connection for the whole run: made in main() before
// any window, and closed last. Under a Wayland session it picks XWayland so
// that the dock's exact placement holds. Qt is shown only the program's
// name, so no command-line argument changes what the dock does.

#include <memory>

namespace ui {

class Toolkit final {
public:
    // The dock: Qt sees only PROGRAMNAME.
    explicit Toolkit(const char* programName);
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
