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
    return QApplication::exec();
}

CWinApp* AfxGetApp() {
    return g_app;
}
