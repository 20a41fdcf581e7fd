#pragma once
// The window system connection for the whole run: made in main() before
// any window, and closed last. Under a Wayland session it picks XWayland so
// that the dock's exact placement holds. Qt is shown only the program's
// name, so no command-line argument changes what the dock does.

#include <memory>

namespace ui {

class Toolkit final {
public:
    explicit Toolkit(const char* programName);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> m_application;
};

} // namespace ui
