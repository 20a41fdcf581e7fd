#pragma once
// The real services of the Linux desktop, made once by main() and handed
// down by reference: profile files in the Windows directory, Qt icons,
// program starts, SDL sound (loaded only by the first sound), Qt message
// boxes, the session, the help window, the file chooser and the watch on
// quaylet.ini.

#include "platform/services.h"

#include <memory>
#include <string>

class LinuxServices final {
public:
    explicit LinuxServices(const std::string& windowsDirectory);
    ~LinuxServices();
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    platform::Services& Get();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
