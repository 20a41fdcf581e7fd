#pragma once
// The window system connection for the whole run: made first in main(),
// before any window, and closed last. Under a Wayland session it picks
// XWayland so that the dock's exact placement holds.

#include <memory>

namespace ui {

class Toolkit final {
public:
    Toolkit(int& argc, char** argv);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> m_application;
};

} // namespace ui
