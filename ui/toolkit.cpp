#include "ui/toolkit.h"

#include "platform/x11_window.h"

#include <QApplication>

namespace ui {

struct Toolkit::Application {
    QApplication application;
    Application(int& argc, char** argv) : application(argc, argv) {}
};

Toolkit::Toolkit(int& argc, char** argv) {
    platform::PreferX11Platform();
    m_application = std::make_unique<Application>(argc, argv);
    // The program ends when its main window is destroyed, not when the last
    // visible window closes: the start-up warning closes before the dock shows.
    QApplication::setQuitOnLastWindowClosed(false);
}

Toolkit::~Toolkit() = default;

} // namespace ui
