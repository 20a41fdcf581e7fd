#pragma once
// XSETTINGS, by which desktops publish their settings (the icon theme among
// them) to X clients: a selection _XSETTINGS_S<screen> whose owner holds
// them in its _XSETTINGS_SETTINGS property. Parsing is Qt-free; reading the
// property goes through the application's X connection.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The string setting NAME ("Net/IconThemeName") in the bytes of an
// _XSETTINGS_SETTINGS property; nothing when it is absent, of another type,
// or the bytes are malformed.
std::optional<std::string> XSettingsString(std::string_view data, std::string_view name);

// The string setting NAME that the settings manager of the default screen
// publishes; nothing without a manager or off X11.
std::optional<std::string> PublishedXSetting(std::string_view name);

} // namespace platform
