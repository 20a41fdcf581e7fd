#pragma once
// The set of services the dock works through. The application builds it
// from the real Linux implementations and hands it down by reference; a GUI
// test builds the same set with a recording stand-in where it cannot watch
// the real effect (ending the session, say).

#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/icons.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/session.h"
#include "platform/shell.h"
#include "platform/sound.h"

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
};

} // namespace platform
