#include "platform/file_watch/file_watch_linux.h"

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"
#include "platform/text/ascii_case.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// What happens to a name in a watched directory when a program saves,
// replaces, creates, deletes or changes the mode of the file it names, and
// to the directory itself when it goes.
constexpr std::uint32_t kDirectoryMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE |
                                         IN_MOVED_FROM | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                         IN_ONLYDIR;
// A directory on the way to a Windows directory that does not exist yet.
constexpr std::uint32_t kAncestorMask =
    IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// How long a change waits for a program that has the file open for writing,
// as a write of ours does.
constexpr int kWriterWaitMs = 2000;

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class InotifyFileWatch final : public FileWatch {
public:
    InotifyFileWatch(std::string windowsDirectory, std::string file, std::function<void()> changed)
        : m_windowsDirectory(std::move(windowsDirectory)), m_file(std::move(file)),
          m_changed(std::move(changed)), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd < 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
        m_writerWait.setSingleShot(true);
        m_writerWait.setInterval(kWriterWaitMs);
        QObject::connect(&m_writerWait, &QTimer::timeout, [this] { m_changed(); });
        Arm();
    }
    ~InotifyFileWatch() override {
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InotifyFileWatch(const InotifyFileWatch&) = delete;
    InotifyFileWatch& operator=(const InotifyFileWatch&) = delete;

private:
    // One name that matters in one watched directory.
    struct Watched {
        int wd;
        std::string name;
        bool anyCase; // the profile finds the file in any letter case
    };

    void Add(const std::string& directory, std::uint32_t mask, std::string name, bool anyCase,
             std::vector<Watched>& into) {
        const int wd = ::inotify_add_watch(m_fd, directory.c_str(), mask);
        if (wd >= 0)
            into.push_back({wd, std::move(name), anyCase});
    }

    // Watches the Windows directory for the file's name, or the nearest
    // directory above it that exists for the next step towards it, and the
    // directory of the file a symbolic link of that name points at. Called
    // again after every change, since the link or the directory may be new.
    void Arm() {
        std::vector<Watched> watched;
        if (IsDirectory(m_windowsDirectory)) {
            Add(m_windowsDirectory, kDirectoryMask, m_file, true, watched);
            const std::string path = ResolveProfilePath(m_windowsDirectory, m_file);
            const std::string target = FollowSymlinks(path);
            if (target != path)
                Add(DirectoryOf(target), kDirectoryMask, BaseName(target), false, watched);
        } else {
            std::string below = m_windowsDirectory;
            std::string above = DirectoryOf(below);
            while (above != below && !IsDirectory(above)) {
                below = above;
                above = DirectoryOf(below);
            }
            if (above != below)
                Add(above, kAncestorMask, BaseName(below), false, watched);
        }
        // A directory watched twice keeps one descriptor; only those no
        // longer needed go.
        for (const Watched& old : m_watched) {
            if (std::none_of(watched.begin(), watched.end(),
                             [&](const Watched& now) { return now.wd == old.wd; }))
                ::inotify_rm_watch(m_fd, old.wd);
        }
        m_watched = std::move(watched);
    }

    bool Matters(const inotify_event& event) const {
        // Lost events may have held the file's.
        if (event.mask & IN_Q_OVERFLOW)
            return true;
        const std::string_view name = event.len ? std::string_view(event.name) : "";
        // A watched directory that went takes the file with it; a watch
        // given up here (IN_IGNORED after inotify_rm_watch) is no longer
        // listed.
        const bool directoryGone = event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED);
        return std::any_of(m_watched.begin(), m_watched.end(), [&](const Watched& w) {
            return w.wd == event.wd &&
                   (directoryGone ||
                    (w.anyCase ? EqualIgnoringCase(name, w.name) : name == w.name));
        });
    }

    void ReadEvents() {
        alignas(inotify_event) std::array<char, 4096> buffer;
        bool changed = false;
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer.data(), buffer.size());
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                changed = changed || Matters(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (!changed)
            return;
        Arm();
        Report();
    }

    // Reports the change once no program has the file open for writing: an
    // editor part way through a save in place would be read half written.
    // Its close comes as a change of its own; a writer that keeps the file
    // open past the wait is read as the file is meanwhile.
    void Report() {
        const ProfileFile file(FollowSymlinks(ResolveProfilePath(m_windowsDirectory, m_file)));
        if (file.State() == ProfileFileState::kRegular && file.IsOpenForWriting()) {
            if (!m_writerWait.isActive())
                m_writerWait.start();
            return;
        }
        m_writerWait.stop();
        m_changed();
    }

    std::string m_windowsDirectory;
    std::string m_file;
    std::function<void()> m_changed;
    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_writerWait;
    std::vector<Watched> m_watched;
};

} // namespace

InotifyFileWatcher::InotifyFileWatcher(std::string windowsDirectory)
    : m_windowsDirectory(std::move(windowsDirectory)) {}

std::unique_ptr<FileWatch> InotifyFileWatcher::WatchProfileFile(std::string_view file,
                                                                std::function<void()> changed) {
    return std::make_unique<InotifyFileWatch>(m_windowsDirectory, std::string(file),
                                              std::move(changed));
}

} // namespace platform
