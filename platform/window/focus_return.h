#pragma once
// Giving the keyboard focus back: which window of another program was the
// active one last, as the window manager tells it on the root window, and
// asking the window manager to make it active again. Off X11 (the
// offscreen platform of the tests) no window is known.

#include <memory>

namespace platform {

class FocusReturn {
public:
    virtual ~FocusReturn() = default;
    // Asks the window manager to activate the window of another program
    // that was active last, as a task bar would; false when none is known
    // or it is gone.
    virtual bool ReturnFocus() = 0;
};

// Follows the active window from now on; the window active now counts
// when it is another program's.
std::unique_ptr<FocusReturn> FollowActiveWindow();

} // namespace platform
