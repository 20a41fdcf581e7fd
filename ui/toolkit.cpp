#include "ui/toolkit.h"

#include "platform/x11_window.h"

#include <QApplication>

namespace ui {

struct Toolkit::Application {
    // QApplication keeps references to its arguments for its whole life.
    int argc = 1;
    char* argv[2];
    QApplication application;

    explicit Application(char* programName)
        : argv{programName, nullptr}, application(argc, argv) {}
};

Toolkit::Toolkit(const char* programName) {
    platform::PreferX11Platform();
    m_application = std::make_unique<Application>(const_cast<char*>(programName));
    // The program ends when its main window is destroyed, not when the last
    // visible window closes: the start-up warning closes before the dock shows.
    QApplication::setQuitOnLastWindowClosed(false);
}

Toolkit::~Toolkit() = default;

} // namespace ui
