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

    // Whether FILE is as the last write of this program left it: no other
    // program has changed, replaced, created or deleted it since, and the
    // file that write changed was itself as this program's write before it
    // had left it. False before the first write; the first write is taken
    // as changing a file this program knew, as nothing records what it read.
    virtual bool IsAsLastWritten(std::string_view file) = 0;

    // GetPrivateProfileString on win.ini of the Windows directory.
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) {
        return GetPrivateProfileString(section, key, defaultValue, "win.ini");
    }
};

} // namespace platform
