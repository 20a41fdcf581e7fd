#include "ui/win_app.h"

#include <QApplication>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run(platform::Services& services) {
    if (!InitInstance(services))
        return 0;
    const int exitCode = QApplication::exec();
    ExitInstance();
    // With the main window gone the program needs its help no more: the
    // help viewer, which outlives dialogs, does not outlive the program.
    services.help.WinHelp(nullptr, {}, platform::HELP_QUIT, {});
    return exitCode;
}

CWinApp* AfxGetApp() {
    return g_app;
}
