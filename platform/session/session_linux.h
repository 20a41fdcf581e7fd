#pragma once
// Leaving the session on Linux. As the session program (QUAYLET_SESSION=1)
// the dock ends its own process with status 0 and the display manager
// closes the session; otherwise it asks the desktop's session manager over
// D-Bus to log out, trying the common desktops' interfaces in turn.

#include "platform/session/session.h"

namespace platform {

class LinuxSession final : public Session {
public:
    bool IsSessionProgram() const override;

    // As the session program it does not return. Otherwise it returns
    // when no session manager agreed to log out, and when one has agreed,
    // while it goes on to end the session and the dock with it.
    ExitResult ExitWindows() override;
};

} // namespace platform
