#include "ui/toolkit.h"

#include "platform/icons/program_icon.h"
#include "platform/window/window_system.h"

#include <QApplication>
#include <QStyleFactory>
#include <string_view>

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

// The style the user names, read before Qt takes its own options out of
// the arguments: the last -style option, else QT_STYLE_OVERRIDE.
QString UserStyle(char** argv) {
    QString chosen = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    for (char** arg = *argv ? argv + 1 : argv; *arg; ++arg) {
        std::string_view option = *arg;
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option == "-style" && arg[1])
            chosen = QString::fromLocal8Bit(*++arg);
        else if (option.starts_with("-style="))
            chosen = QString::fromLocal8Bit(option.substr(7));
    }
    return chosen;
}

void SetStyle(const QString& userStyle) {
    // A name Qt has no style of gets the program's own look, not Qt's
    // fallback.
    const bool known = QStyleFactory::keys().contains(userStyle, Qt::CaseInsensitive);
    QApplication::setStyle(known ? userStyle : QStringLiteral("Windows"));
}

// The program ends when its main window is destroyed, not when the last
// visible window closes: the start-up warning closes before the dock shows.
// Every window it opens, dialogs and message boxes included, bears the
// program's icon.
void SetUpApplication() {
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(platform::ProgramIcon());
}

} // namespace

Toolkit::Toolkit(char** argv) {
    platform::PreferX11Platform();
    const QString style = UserStyle(argv);
    m_application = std::make_unique<Application>(argv[0]);
    SetStyle(style);
    SetUpApplication();
}

Toolkit::Toolkit(int& argc, char** argv) {
    platform::PreferX11Platform();
    const QString style = UserStyle(argv);
    m_application = std::make_unique<Application>(argc, argv);
    SetStyle(style);
    SetUpApplication();
}

Toolkit::~Toolkit() = default;

} // namespace ui
