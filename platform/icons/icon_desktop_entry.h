#pragma once
// What the icon service needs of freedesktop desktop entries: the Icon and
// Exec keys of an entry's [Desktop Entry] group, and the entry among the
// installed applications that starts a given program. Qt-free.

#include "platform/icons/icon_bytes.h"

#include <memory>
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

// The installed applications' entries, asked which icon a program has. The
// entry named after the program (its desktop ID) is read directly; only a
// program without one needs the index of what every entry's Exec starts,
// which is made at the first such question and again when an applications
// folder changes.
class DesktopEntries final {
public:
    DesktopEntries();
    ~DesktopEntries();

    // The Icon value of the entry whose Exec starts the program at PATH,
    // compared as files, so links and PATH lookups match: the entry of the
    // program's own name (or its link target's), else the first in the
    // applications folders of the XDG data directories, user folder first.
    std::optional<std::string> ProgramEntryIcon(const std::string& path);

private:
    struct Index;

    const Index& CurrentIndex();

    std::unique_ptr<Index> m_index;
};

} // namespace platform
