/*
 * Builds the desktop's services together in one heap object and hands them out as a single
 * platform::Services. Some services are built from others, so the member order of Parts matters.
 */
#include "app/linux_services.h"

#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/file_watch/file_watch_linux.h"
#include "platform/help/help_process.h"
#include "platform/icons/icons_qt.h"
#include "platform/message_box/message_box_qt.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"
#include "platform/session/session_linux.h"
#include "platform/session/session_profile.h"
#include "platform/shell/shell_linux.h"
#include "platform/sound/sound_sdl.h"
#include "res/help_book.h"

// Members are built in the order they stand here, whatever the order of the initializer list. So
// session and files must precede profile, screen must precede messageBoxes, and services comes
// last, when all it is given exists.
struct LinuxServices::Parts {
    platform::LinuxSession session;
    platform::IniProfile files;
    platform::SessionProfile profile;
    platform::QtIcons icons;
    platform::LinuxShell shell;
    platform::SdlSound sound;
    platform::QtScreen screen;
    platform::QtMessageBoxes messageBoxes{screen};
    platform::HelpProcess help;
    platform::QtFileChooser fileChooser;
    platform::InotifyFileWatcher fileWatcher;
    platform::Services services{profile, icons, shell,       sound,  messageBoxes,
                                session, help,  fileChooser, screen, fileWatcher};

    Parts(const std::string& windowsDirectory, const std::vector<std::string>& styleArgs)
        : files(windowsDirectory), profile(files, session.IsSessionProgram()),
          help(res::kHelpFile, platform::FindHelpViewer(), styleArgs),
          fileWatcher(windowsDirectory) {}
};

LinuxServices::LinuxServices(const std::string& windowsDirectory,
                             const std::vector<std::string>& styleArgs)
    : m_parts(std::make_unique<Parts>(windowsDirectory, styleArgs)) {}

// Defined here because the unique_ptr can delete Parts only where that type is complete.
LinuxServices::~LinuxServices() = default;

// The reference holds only as long as this LinuxServices lives.
platform::Services& LinuxServices::Get() {
    return m_parts->services;
}
