#pragma once
// The file watch over inotify: the Windows directory is watched for the
// file's name (its link target's directory too), and Qt's event loop wakes
// only when the kernel has events to read.

#include "platform/file_watch/file_watch.h"

#include <string>

namespace platform {

class InotifyFileWatcher final : public FileWatcher {
public:
    explicit InotifyFileWatcher(std::string windowsDirectory);

    std::unique_ptr<FileWatch> WatchProfileFile(std::string_view file,
                                                std::function<void()> changed) override;

private:
    std::string m_windowsDirectory;
};

} // namespace platform
