#pragma once
// Brings the first top-level window of a program started minimized up
// iconified. A watch listens on an X connection of its own, from just before
// the start for a few seconds, for a new top-level window whose _NET_WM_PID
// is the started process or one of its descendants, and asks the window
// manager to iconify it. The watch owns itself: it ends when that window is
// iconified or when its one-shot timeout fires. It needs the GLib main loop.

#include <sys/types.h>
#include <vector>

namespace platform {

enum class Focus { Take, Leave };

class MinimizeWatch {
public:
    // Starts listening for new windows; nullptr when there is no X display.
    static MinimizeWatch* Begin(Focus focus);

    // Hands over the processes the start made, none when it failed (which
    // ends the watch). The caller forgets the watch afterwards.
    virtual void Follow(std::vector<pid_t> pids) = 0;

protected:
    virtual ~MinimizeWatch() = default;
};

} // namespace platform
