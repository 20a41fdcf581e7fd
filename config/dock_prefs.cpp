#include "config/dock_prefs.h"

#include "config/ini_names.h"
#include "res/strings.h"

#include <array>
#include <string_view>

namespace {

std::int16_t KeepAsRead(std::int16_t value) {
    return value;
}

// The button sizes the dock draws; anything else in the file means 50.
std::int16_t ButtonSizeOf(std::int16_t value) {
    return value == 40 || value == 80 ? value : std::int16_t{50};
}

// One key of [Preferences]: its field, the value of a missing key and the
// correction made on reading.
struct PrefKey {
    std::string_view key;
    std::int16_t CDockPrefs::*field;
    std::int16_t defaultValue;
    std::int16_t (*correct)(std::int16_t);
};

// The keys in the order they are read and written. "Enable Sound Support"
// comes fifth here, unlike its place among the fields.
constexpr std::array kPrefKeys{
    PrefKey{"Double Click On Dock", &CDockPrefs::m_bDoubleClick, 1, KeepAsRead},
    PrefKey{"Keep Dock In Front", &CDockPrefs::m_bKeepInFront, 0, KeepAsRead},
    PrefKey{"Drop Files", &CDockPrefs::m_nDropMode, 1, KeepAsRead},
    PrefKey{"Prompt Upon Exiting Windows", &CDockPrefs::m_bPromptOnExit, 1, KeepAsRead},
    PrefKey{"Enable Sound Support", &CDockPrefs::m_bSoundEnabled, 1, KeepAsRead},
    PrefKey{"Dock Position", &CDockPrefs::m_nDockPosition, 0, KeepAsRead},
    PrefKey{"Dock Offset", &CDockPrefs::m_nDockOffset, 0, KeepAsRead},
    PrefKey{"Button Size", &CDockPrefs::m_nButtonSize, 50, ButtonSizeOf},
};

static_assert(kPrefKeys.size() == 8, "CDockPrefs::kSettings counts the keys");

// Written after the settings and never read back.
constexpr std::string_view kIniVersionKey = "INI Version";
constexpr std::string_view kIniVersion = "4.0";

} // namespace

CDockPrefs::CDockPrefs(platform::Profile& profile) : m_profile(profile) {
    ReadPrefs();
}

CDockPrefs::~CDockPrefs() {
    WritePrefs();
}

void CDockPrefs::ReadPrefs() {
    m_strVersion = res::LoadString(res::kIdsVersion);
    m_strDate = res::LoadString(res::kIdsDate);
    for (std::size_t i = 0; i < kPrefKeys.size(); ++i) {
        const PrefKey& pref = kPrefKeys[i];
        // The file's 32-bit value keeps its low 16 bits, as a 16-bit
        // setting would.
        const auto value = static_cast<std::int16_t>(m_profile.GetPrivateProfileInt(
            config::kPreferencesSection, pref.key, pref.defaultValue, config::kIniFile));
        this->*pref.field = pref.correct(value);
        m_stored[i] = {this->*pref.field, KeyText(pref.key)};
    }
}

void CDockPrefs::WritePrefs() {
    const platform::ProfileCommand command(m_profile);
    for (std::size_t i = 0; i < kPrefKeys.size(); ++i) {
        const PrefKey& pref = kPrefKeys[i];
        // A key deleted meanwhile is written again, as every key is kept.
        const std::string now = KeyText(pref.key);
        if (this->*pref.field == m_stored[i].value && !now.empty() && now != m_stored[i].text)
            continue;
        const std::string text = std::to_string(this->*pref.field);
        if (m_profile.WritePrivateProfileString(config::kPreferencesSection, pref.key, text,
                                                config::kIniFile))
            m_stored[i] = {this->*pref.field, text};
    }
    m_profile.WritePrivateProfileString(config::kPreferencesSection, kIniVersionKey, kIniVersion,
                                        config::kIniFile);
}

std::string CDockPrefs::KeyText(std::string_view key) {
    return m_profile.GetPrivateProfileString(config::kPreferencesSection, key, "",
                                             config::kIniFile);
}
