#pragma once
// Watching a profile file for changes: the dock learns at once when
// another program edits quaylet.ini, without polling. The watch reports
// that the file may have changed; whose change it was is the profile's
// business (Profile::IsAsLastWritten).

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// Reports changes of its file until it is destroyed.
class FileWatch {
public:
    virtual ~FileWatch() = default;
};

class FileWatcher {
public:
    virtual ~FileWatcher() = default;

    // Calls CHANGED soon after the profile file FILE, a bare name of the
    // Windows directory found as the profile finds it (in any letter case,
    // through a symbolic link), is written, replaced, created or deleted,
    // by any program; once for a burst of changes read together. While a
    // program has the file open for writing, the call waits for it to close
    // the file, two seconds at most. Until the watch is destroyed.
    virtual std::unique_ptr<FileWatch> WatchProfileFile(std::string_view file,
                                                        std::function<void()> changed) = 0;
};

} // namespace platform
