#include "ui/toolkit.h"

#include "platform/x11_window.h"

#include <QApplication>

namespace ui {

struct Toolkit::Application {
    // QApplication keeps references to its arguments for its whole life.
    int ownArgc = 1;
    char* ownArgv[2];
    QApplication application;

    explicit Application(char* programName)
        : ownArgv{programName, nullptr}, application(ownArgc, ownArgv) {}
    Application(int& argc, char** argv) : ownArgv{}, application(argc, argv) {}
};

namespace {

// The program ends when its main window is destroyed, not when the last
// visible window closes: the start-up warning closes before the dock shows.
void EndOnlyWithTheMainWindow() {
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace

Toolkit::Toolkit(const char* programName) {
    platform::PreferX11Platform();
    m_application = std::make_unique<Application>(const_cast<char*>(programName));
    EndOnlyWithTheMainWindow();
}

Toolkit::Toolkit(int& argc, char** argv) {
    platform::PreferX11Platform();
    m_application = std::make_unique<Application>(argc, argv);
    EndOnlyWithTheMainWindow();
}

Toolkit::~Toolkit() = default;

} // namespace ui
