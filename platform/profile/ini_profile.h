#pragma once
// IniProfile: the profile calls over real files. Each call sees the file as it
// is now: a parsed copy is reused only while the file's identity and change
// stamp are unchanged. Each write that changes something is a
// read-modify-write under the file's write lock, replacing the file
// atomically and durably; the writes of one command share one lock.

#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IniProfile final : public Profile {
public:
    // WINDOWSDIRECTORY holds the files named without a directory; the program
    // passes WindowsDirectory().
    explicit IniProfile(std::string windowsDirectory);

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue,
                                        std::string_view file) override;
    std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view file) override;
    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value,
                                   std::string_view file) override;

    bool IsAsLastWritten(std::string_view file) override;
    void BeginLoad(std::string_view file) override;
    void EndLoad() override;
    void BeginCommand() override;
    void EndCommand() override;

    const std::string& LastError() const override { return m_lastError; }

private:
    struct CachedDocument {
        FileStamp stamp;
        ProfileDocument document;
    };

    // The file at TARGET as this program's last write left it: its stamp,
    // and its bytes, since a save in place within the same tick of the file
    // system's clock keeps the stamp.
    struct WrittenStamp {
        std::string target;
        FileStamp stamp;
        std::string bytes;
    };

    // The writes of the command in progress: the lock they share, taken at
    // the first write that changes something, and why they fail, once one
    // has spent the command's time.
    struct Command {
        int depth = 0;
        std::string target;
        std::unique_ptr<ProfileWriteLock> lock;
        std::string failure;
    };

    std::optional<std::string_view> Lookup(std::string_view section, std::string_view key,
                                           std::string_view file);
    // The lock for a write to TARGET: the command's, or LOCAL taken now.
    const ProfileWriteLock& LockFor(const std::string& target,
                                    std::optional<ProfileWriteLock>& local);
    // Fails the write, and with a command in progress, the command's writes
    // to come: REASON says how the time was spent.
    bool FailCommand(std::string reason);
    // FILE's bytes, parsed; null when it cannot be read.
    const ProfileDocument* Parsed(ProfileFile& file);
    bool Fail(std::string reason);
    // Notes that the write that changed CURRENT, read as OLDBYTES, left BYTES
    // at TARGET, unless CURRENT held a change of another program since this
    // program's last write.
    void NoteWrite(const std::string& target, const ProfileFile& current, std::string_view oldBytes,
                   std::string bytes);
    std::vector<WrittenStamp>::iterator WrittenStampOf(const std::string& target);

    std::string m_windowsDirectory;
    std::vector<CachedDocument> m_cache; // most recently used first
    ProfileDocument m_uncached;          // a file too fresh to be cached
    std::string m_lastError;
    std::vector<WrittenStamp> m_written;
    Command m_command;
    // The file a load reads, as it was when the load began.
    struct Load {
        std::string target;
        ProfileDocument document;
    };
    std::optional<Load> m_load;
};

} // namespace platform
