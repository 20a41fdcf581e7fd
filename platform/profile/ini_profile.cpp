#include "platform/profile/ini_profile.h"

#include "platform/profile/profile_path.h"
#include "platform/profile/profile_values.h"
#include "platform/windows_dir/windows_dir.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {

// quaylet.ini, win.ini and system.ini, with room to spare.
constexpr std::size_t kCacheSize = 4;

// How long a write goes on making its change again on what another program
// saved meanwhile, as the lock wait: a program saving in bursts, or a busy
// machine that makes every try slow, still lets a write in between. The
// pause after a try that came too late grows, so that tries do not keep
// falling in step with a program that saves at a steady pace.
constexpr auto kWriteRetryTime = std::chrono::seconds(2);
constexpr std::chrono::microseconds kLongestRetryPause(8000);

// A file changed in place within one tick of the file system's clock keeps its
// stamp, so a parse is cached only while the stamp lies more than any tick
// away from now. A stamp in the future is as safe: any change from now on
// stamps the file with an earlier time, until the clock catches up with it.
constexpr std::int64_t kSettledNs = 50'000'000;

bool IsSettled(const FileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowNs = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    const std::int64_t newest = std::max(stamp.mtimeNs, stamp.ctimeNs);
    return nowNs - newest > kSettledNs || newest - nowNs > kSettledNs;
}

} // namespace

IniProfile::IniProfile(std::string windowsDirectory)
    : m_windowsDirectory(std::move(windowsDirectory)) {}

const ProfileDocument* IniProfile::Parsed(ProfileFile& file) {
    if (file.State() != ProfileFileState::kRegular)
        return nullptr;
    for (std::size_t i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].stamp != file.Stamp())
            continue;
        // A stamp from the future that the clock has reached is unsettled
        // again: the parse is not to be trusted any more.
        if (!IsSettled(file.Stamp())) {
            m_cache.erase(m_cache.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        std::rotate(m_cache.begin(), m_cache.begin() + static_cast<std::ptrdiff_t>(i),
                    m_cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return &m_cache.front().document;
    }
    std::optional<std::string> bytes = file.ReadAll();
    if (!bytes)
        return nullptr;
    if (!IsSettled(file.Stamp())) {
        m_uncached = ProfileDocument(std::move(*bytes));
        return &m_uncached;
    }
    if (m_cache.size() == kCacheSize)
        m_cache.pop_back();
    m_cache.insert(m_cache.begin(),
                   CachedDocument{file.Stamp(), ProfileDocument(std::move(*bytes))});
    return &m_cache.front().document;
}

std::optional<std::string_view> IniProfile::Lookup(std::string_view section, std::string_view key,
                                                   std::string_view file) {
    if (file.empty())
        return std::nullopt;
    if (m_load && m_load->target == FollowSymlinks(ResolveProfilePath(m_windowsDirectory, file)))
        return m_load->document.Find(section, key);
    // Opened as spelled first: the directory is searched for another letter
    // case only when no file is spelled so, which keeps a read to one open.
    std::optional<ProfileFile> current(std::in_place, ProfilePath(m_windowsDirectory, file));
    if (current->State() == ProfileFileState::kMissing) {
        if (std::optional<std::string> variant = FindCaseVariant(m_windowsDirectory, file))
            current.emplace(*variant);
    }
    const ProfileDocument* document = Parsed(*current);
    return document ? document->Find(section, key) : std::nullopt;
}

std::string IniProfile::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultValue,
                                                std::string_view file) {
    if (std::optional<std::string_view> value = Lookup(section, key, file))
        return std::string(StripProfileQuotes(*value));
    return std::string(TrimProfileDefault(defaultValue));
}

std::int32_t IniProfile::GetPrivateProfileInt(std::string_view section, std::string_view key,
                                              std::int32_t defaultValue, std::string_view file) {
    std::optional<std::string_view> value = Lookup(section, key, file);
    if (!value || StripProfileQuotes(*value).empty())
        return defaultValue;
    return ParseProfileInt(StripProfileQuotes(*value));
}

std::vector<IniProfile::WrittenStamp>::iterator
IniProfile::WrittenStampOf(const std::string& target) {
    return std::find_if(m_written.begin(), m_written.end(),
                        [&](const WrittenStamp& written) { return written.target == target; });
}

void IniProfile::NoteWrite(const std::string& target, const ProfileFile& current,
                           std::string_view oldBytes, std::string bytes) {
    // Taken with the write lock still held, so a save through this engine
    // by another program comes after it and changes the stamp.
    const ProfileFile now(target);
    auto written = WrittenStampOf(target);
    // The write changed a file the program did not know, or folded in what
    // another program saved since the program last knew it: what it holds
    // is no longer the program's alone.
    if (written == m_written.end())
        return;
    if (written->stamp != current.Stamp() || written->bytes != oldBytes) {
        m_written.erase(written);
        return;
    }
    written->stamp = now.Stamp();
    written->bytes = std::move(bytes);
}

void IniProfile::BeginLoad(std::string_view file) {
    m_load.reset();
    if (file.empty())
        return;
    const std::string target = FollowSymlinks(ResolveProfilePath(m_windowsDirectory, file));
    auto known = WrittenStampOf(target);
    if (known != m_written.end())
        m_written.erase(known);
    const ProfileFile now(target);
    if (now.State() == ProfileFileState::kMissing) {
        m_load = Load{target, ProfileDocument(std::string())};
        return;
    }
    // A writer that keeps the file open past the wait is read as the file
    // is; the file is then not taken as known, and reads again later.
    const bool whole = now.WaitForWriters();
    std::optional<std::string> bytes = now.ReadAll();
    if (!bytes)
        return;
    if (whole && !now.IsOpenForWriting())
        m_written.push_back({target, now.Stamp(), *bytes});
    m_load = Load{target, ProfileDocument(std::move(*bytes))};
}

void IniProfile::EndLoad() {
    m_load.reset();
}

void IniProfile::BeginCommand() {
    ++m_command.depth;
}

void IniProfile::EndCommand() {
    if (--m_command.depth == 0)
        m_command = Command{};
}

const ProfileWriteLock& IniProfile::LockFor(const std::string& target,
                                            std::optional<ProfileWriteLock>& local) {
    if (m_command.depth == 0 || (m_command.lock && m_command.target != target))
        return local.emplace(target);
    if (!m_command.lock) {
        m_command.target = target;
        m_command.lock = std::make_unique<ProfileWriteLock>(target);
    }
    return *m_command.lock;
}

bool IniProfile::FailCommand(std::string reason) {
    if (m_command.depth > 0)
        m_command.failure = reason;
    return Fail(std::move(reason));
}

bool IniProfile::IsAsLastWritten(std::string_view file) {
    if (file.empty())
        return false;
    const std::string target = FollowSymlinks(ResolveProfilePath(m_windowsDirectory, file));
    const auto written = WrittenStampOf(target);
    if (written == m_written.end())
        return false;
    const ProfileFile now(target);
    return now.State() == ProfileFileState::kRegular && now.Stamp() == written->stamp &&
           now.Holds(written->bytes);
}

bool IniProfile::Fail(std::string reason) {
    m_lastError = std::move(reason);
    return false;
}

bool IniProfile::WritePrivateProfileString(std::string_view section,
                                           std::optional<std::string_view> key,
                                           std::optional<std::string_view> value,
                                           std::string_view file) {
    m_lastError.clear();
    if (file.empty())
        return Fail("no file name");
    if (!IsWritableSectionName(section) || (key && !IsWritableKeyName(*key)))
        return Fail("a section or key name holds a line break, a NUL, \"=\" or a leading \"[\"");
    const bool setsValue = key && value;
    if (setsValue && !IsWritableValue(*value))
        return Fail("a value holds a line break or a NUL");

    const std::string path = ResolveProfilePath(m_windowsDirectory, file);
    if (setsValue && IsBareProfileName(file) && !CreateWindowsDirectory(m_windowsDirectory))
        return Fail("cannot create the directory " + m_windowsDirectory);
    const std::string target = FollowSymlinks(path);
    const auto change = [&](ProfileDocument& document) {
        if (!key)
            return document.DeleteSection(section);
        if (!value)
            return document.DeleteKey(section, *key);
        return document.SetValue(section, *key, *value);
    };
    // A write that would change nothing (a delete from a file that is not
    // there among them) takes no lock, so it neither waits for another
    // writer nor leaves a lock file behind.
    {
        const ProfileFile current(target);
        const std::optional<std::string> bytes =
            current.State() == ProfileFileState::kRegular   ? current.ReadAll()
            : current.State() == ProfileFileState::kMissing ? std::optional<std::string>("")
                                                            : std::nullopt;
        if (bytes) {
            ProfileDocument document(*bytes);
            if (!change(document))
                return true;
        }
    }
    if (m_command.depth > 0 && !m_command.failure.empty())
        return Fail(m_command.failure);
    std::optional<ProfileWriteLock> ownLock;
    const ProfileWriteLock& lock = LockFor(target, ownLock);
    if (!lock.Locked())
        return FailCommand(lock.Problem());
    FinishInterruptedSwap(lock, target);

    // Another program may save the file at any moment without our lock; its
    // save is never undone: the change is made again on what it saved.
    const auto deadline = std::chrono::steady_clock::now() + kWriteRetryTime;
    for (std::chrono::microseconds pause(250);; pause = std::min(pause * 2, kLongestRetryPause)) {
        const ProfileFile current(target);
        if (current.State() == ProfileFileState::kUnusable)
            return Fail(current.Problem());
        const std::optional<std::string> bytes = current.ReadAll();
        if (!bytes)
            return Fail("cannot read " + target);
        ProfileDocument document(*bytes);
        if (!change(document))
            return true;
        if (current.State() == ProfileFileState::kRegular && current.IsReadOnly())
            return Fail(target + " is read-only");
        // A file past the limit would read as defaults, and no write could
        // mend it.
        if (document.Bytes().size() > kMaxProfileFileSize)
            return Fail("the file would grow past 16 MB");
        std::string error;
        switch (ReplaceProfileFile(lock, target, document.Bytes(), current, *bytes, error)) {
        case ReplaceOutcome::kReplaced:
            NoteWrite(target, current, *bytes, document.Bytes());
            return true;
        case ReplaceOutcome::kFailed:
            return Fail(std::move(error));
        case ReplaceOutcome::kBusy:
            return FailCommand(std::move(error));
        case ReplaceOutcome::kChangedMeanwhile:
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return FailCommand("another program kept changing " + target +
                               " while it was being written");
        std::this_thread::sleep_for(pause);
    }
}

} // namespace platform
