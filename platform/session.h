#pragma once
// Leaving the session, and whether the dock is the session program.

namespace platform {

class Session {
public:
    virtual ~Session() = default;

    // True when the dock was started as the session program
    // (QUAYLET_SESSION=1 in its environment).
    virtual bool IsSessionProgram() const = 0;

    // Ends the session. Returns when it could not be ended (a program
    // refused to end).
    virtual void ExitWindows() = 0;
};

} // namespace platform
