#include "app/linux_services.h"

#include "platform/file_chooser_qt.h"
#include "platform/help_process.h"
#include "platform/icons_qt.h"
#include "platform/ini_profile.h"
#include "platform/message_box_qt.h"
#include "platform/session_linux.h"
#include "platform/session_profile.h"
#include "platform/shell_linux.h"
#include "platform/sound_sdl.h"
#include "res/help_book.h"

struct LinuxServices::Parts {
    platform::LinuxSession session;
    platform::IniProfile files;
    platform::SessionProfile profile;
    platform::QtIcons icons;
    platform::LinuxShell shell;
    platform::SdlSound sound;
    platform::QtMessageBoxes messageBoxes;
    platform::HelpProcess help{res::kHelpFile, platform::FindHelpViewer()};
    platform::QtFileChooser fileChooser;
    platform::Services services{profile, icons,   shell, sound, messageBoxes,
                                session, help, fileChooser};

    explicit Parts(const std::string& windowsDirectory)
        : files(windowsDirectory), profile(files, session.IsSessionProgram()) {}
};

LinuxServices::LinuxServices(const std::string& windowsDirectory)
    : m_parts(std::make_unique<Parts>(windowsDirectory)) {}

LinuxServices::~LinuxServices() = default;

platform::Services& LinuxServices::Get() {
    return m_parts->services;
}
