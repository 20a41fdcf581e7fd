#pragma once
// The dock's two ends on the session bus over Qt D-Bus: DockService, which
// the running dock holds, and SendDockRequest, which a second start of the
// program uses to reach it.

#include "platform/bus/dock_bus.h"
#include "platform/single_instance/single_instance.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Why the dock is not on the session bus: the session has none, which is
// the user's set-up and goes unsaid; or another connection holds the
// dock's name or object path, which the dock tells.
struct ServiceFault {
    enum class Kind { kNoBus, kTaken } kind;
    std::string reason;
};

class DockService final {
public:
    // Takes the bus name of WINDOWSDIRECTORY's dock and serves COMMANDS at
    // kDockObjectPath until destroyed. Without the bus or the name it serves
    // nothing and Fault says why; the dock runs on all the same.
    DockService(const std::string& windowsDirectory, DockCommands& commands);
    ~DockService();
    DockService(const DockService&) = delete;
    DockService& operator=(const DockService&) = delete;

    const std::optional<ServiceFault>& Fault() const { return m_fault; }

private:
    class Object;
    std::unique_ptr<Object> m_object;
    std::string m_name;
    std::optional<ServiceFault> m_fault;
};

// Sends REQUEST to the running dock of WINDOWSDIRECTORY, whose lock kept
// LOCK out, and waits for its answer. A dock takes its name only once its
// window is made, so a name not yet on the bus is waited for a few seconds.
// The request goes only to the process that holds the lock. Makes its own
// Qt core application: call it where no Qt application exists.
DockAnswer SendDockRequest(const SingleInstance& lock, const std::string& windowsDirectory,
                           const DockRequest& request);

} // namespace platform
