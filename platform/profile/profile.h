#pragma once
// Initialisation files: the profile calls the dock makes on quaylet.ini,
// system.ini and win.ini. Bytes in, bytes out; no encoding is imposed.
// A file named without a directory lies in the Windows directory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Profile {
public:
    virtual ~Profile() = default;

    // The whole value of KEY in SECTION, or DEFAULT (its trailing spaces
    // removed) when the file, section or key is missing. Callers that keep a
    // smaller buffer cut the value themselves.
    virtual std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultValue,
                                                std::string_view file) = 0;
    // Why the last write failed, in words for a message (the file and the
    // system's reason where there is one); empty after a write that
    // succeeded.
    virtual const std::string& LastError() const = 0;

    // The decimal value of KEY, wrapping modulo 2^32; DEFAULT when the key
    // is missing or its value is empty. Callers keep 16 bits.
    virtual std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                              std::int32_t defaultValue, std::string_view file) = 0;

    // Sets KEY to VALUE; no value deletes the key, no key deletes the whole
    // section. Returns false when the file could not be written, or when a
    // name or value would break its line (CR, LF or NUL; a key holding "="
    // or beginning with "["); the old file is then intact.
    virtual bool WritePrivateProfileString(std::string_view section,
                                           std::optional<std::string_view> key,
                                           std::optional<std::string_view> value,
                                           std::string_view file) = 0;

    // Whether FILE is as this program last knew it: no other program has
    // changed, replaced, created or deleted it since the program last loaded
    // it (BeginLoad) or wrote it, and that write changed the file as the
    // program knew it. False before either.
    virtual bool IsAsLastWritten(std::string_view file) = 0;
    // From BeginLoad to EndLoad the program reads FILE through as one whole:
    // BeginLoad waits, two seconds at most, until no program has the file
    // open for writing, and every read of FILE until EndLoad sees it as it
    // was then, never an editor's save half made. Use ProfileLoad.
    virtual void BeginLoad(std::string_view file) = 0;
    virtual void EndLoad() = 0;

    // The writes from BeginCommand to EndCommand are one user action's: they
    // wait once for the lock on their file, about two seconds, and once it
    // could not be had (or another program kept the file busy for that
    // long) the rest fail at once with the same reason. Use ProfileCommand.
    virtual void BeginCommand() = 0;
    virtual void EndCommand() = 0;

    // GetPrivateProfileString on win.ini of the Windows directory.
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) {
        return GetPrivateProfileString(section, key, defaultValue, "win.ini");
    }
};

// The reads of one load of FILE, for the scope of this object.
class ProfileLoad final {
public:
    ProfileLoad(Profile& profile, std::string_view file) : m_profile(profile) {
        m_profile.BeginLoad(file);
    }
    ~ProfileLoad() { m_profile.EndLoad(); }
    ProfileLoad(const ProfileLoad&) = delete;
    ProfileLoad& operator=(const ProfileLoad&) = delete;

private:
    Profile& m_profile;
};

// The writes of one user action, for the scope of this object.
class ProfileCommand final {
public:
    explicit ProfileCommand(Profile& profile) : m_profile(profile) { m_profile.BeginCommand(); }
    ~ProfileCommand() { m_profile.EndCommand(); }
    ProfileCommand(const ProfileCommand&) = delete;
    ProfileCommand& operator=(const ProfileCommand&) = delete;

private:
    Profile& m_profile;
};

} // namespace platform
