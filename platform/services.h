#pragma once
// The set of services the dock works through. The application builds it
// from the real Linux implementations and hands it down by reference; a GUI
// test builds the same set with a recording stand-in where it cannot watch
// the real effect (ending the session, say).

#include "platform/file_chooser/file_chooser.h"
#include "platform/file_watch/file_watch.h"
#include "platform/help/help.h"
#include "platform/icons/icons.h"
#include "platform/message_box/message_box.h"
#include "platform/profile/profile.h"
#include "platform/screen/screen.h"
#include "platform/session/session.h"
#include "platform/shell/shell.h"
#include "platform/sound/sound.h"

namespace platform {

struct Services {
    Profile& profile;
    Icons& icons;
    Shell& shell;
    Sound& sound;
    MessageBoxes& messageBoxes;
    Session& session;
    Help& help;
    FileChooser& fileChooser;
    Screen& screen;
    FileWatcher& fileWatcher;
};

} // namespace platform
