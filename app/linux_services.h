#pragma once
// The real services of the Linux desktop, made once by main() and handed
// down by reference: profile files in the Windows directory, Qt icons,
// program starts, SDL sound (loaded only by the first sound), Qt message
// boxes, the session, the help window, the file chooser and the watch on
// quaylet.ini.

#include "platform/services.h"

#include <memory>
#include <string>
#include <vector>

class LinuxServices final {
public:
    // STYLE_ARGS: the -style options the program was given, for its helper
    // programs' windows.
    LinuxServices(const std::string& windowsDirectory, const std::vector<std::string>& styleArgs);
    ~LinuxServices();
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    platform::Services& Get();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
