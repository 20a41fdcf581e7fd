#pragma once
// CDockPrefs: the dock's eight settings and its version and date texts. It
// reads [Preferences] once when it is built and writes the section back on
// WritePrefs and when it is destroyed; callers change the fields directly.
// The keys, defaults and corrections are one table in the .cpp.

#include "platform/profile/profile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CDockPrefs final {
public:
    // Reads the settings at once (ReadPrefs).
    explicit CDockPrefs(platform::Profile& profile);
    // Writes the whole section once more (WritePrefs).
    ~CDockPrefs();
    CDockPrefs(const CDockPrefs&) = delete;
    CDockPrefs& operator=(const CDockPrefs&) = delete;

    // Fills every field from the string table and [Preferences]; a missing
    // or garbled key gives its default, a button size other than 40 or 80
    // gives 50.
    void ReadPrefs();
    // Writes the eight settings and "INI Version", one key per write in the
    // table's order, as one command; a setting not changed here since it was
    // read, whose key another program has changed since (not deleted), keeps
    // that program's value. Failed writes change nothing in memory.
    void WritePrefs();

    // Flags compare with exactly 1; any other value is kept as read. Every
    // field is read when the record is built, so its first value is the
    // file's or the key table's default.
    std::int16_t m_bDoubleClick{};
    std::int16_t m_bKeepInFront{};
    std::int16_t m_nDropMode{};
    std::int16_t m_bPromptOnExit{};
    std::int16_t m_nDockPosition{};
    std::int16_t m_nDockOffset{};
    std::int16_t m_nButtonSize{};
    std::int16_t m_bSoundEnabled{};
    std::string m_strVersion;
    std::string m_strDate;

    // Files dropped on an item are added to its program's parameters in
    // every drop mode but 0, where the first of them replaces the program.
    bool DropsAsParameters() const { return m_nDropMode != 0; }

private:
    static constexpr std::size_t kSettings = 8;

    // The text of KEY in [Preferences] now; empty when it is missing.
    std::string KeyText(std::string_view key);

    // A setting as last read or written: its value and its key's text.
    struct Stored {
        std::int16_t value = 0;
        std::string text;
    };

    platform::Profile& m_profile;
    std::array<Stored, kSettings> m_stored; // in the table's order
};
