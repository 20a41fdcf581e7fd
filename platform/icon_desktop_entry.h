#pragma once
// What the icon service needs of freedesktop desktop entries: the Icon and
// Exec keys of an entry's [Desktop Entry] group, and the entry among the
// installed applications that starts a given program. Qt-free.

#include "platform/icon_bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DesktopEntryKeys {
    std::string icon;
    std::string exec;
    bool hidden = false;
};

// Nothing when SOURCE is no desktop entry: its first group must be
// [Desktop Entry]. Values come unescaped; localized keys are ignored.
std::optional<DesktopEntryKeys> ReadDesktopEntryKeys(const ByteSource& source);

// The program an Exec value starts: its first word, quotes removed.
std::string ExecProgram(std::string_view exec);

// The Icon value of the first entry in the applications folders of the XDG
// data directories (user folder first) whose Exec starts the program at
// PATH, compared as files, so links and PATH lookups match.
std::optional<std::string> FindProgramEntryIcon(const std::string& path);

} // namespace platform
