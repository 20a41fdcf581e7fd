#pragma once
// Leaving the session, and whether the dock is the session program.

namespace platform {

// What came of a request to end the session.
enum class ExitResult {
    kEnding,   // a session manager agreed and is ending the session
    kRefused,  // a session manager answered, and the session goes on
    kNoAnswer, // no session manager answered: none runs, or there is no bus
};

class Session {
public:
    virtual ~Session() = default;

    // True when the dock was started as the session program
    // (QUAYLET_SESSION=1 in its environment).
    virtual bool IsSessionProgram() const = 0;

    // Ends the session. Returns when it is not ended here and now, saying
    // why.
    virtual ExitResult ExitWindows() = 0;
};

} // namespace platform
