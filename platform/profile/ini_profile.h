#pragma once
// IniProfile: the profile calls over real files. Each call sees the file as it
// is now: a parsed copy is reused only while the file's identity and change
// stamp are unchanged. Each write is a read-modify-write under the file's
// write lock, replacing the file atomically and durably.

#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"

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

    std::optional<std::string_view> Lookup(std::string_view section, std::string_view key,
                                           std::string_view file);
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
};

} // namespace platform
