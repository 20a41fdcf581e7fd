/*
 * Names set for the dock alone collect in one list for the whole process, which is read afresh
 * whenever a child environment is built, so a name added before a start is withheld from that
 * start.
 */
#include "platform/shell/child_environment.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace platform {

namespace {

std::vector<std::string>& SetForDock() {
    // Built on first use, so the list exists however early the first caller runs.
    static std::vector<std::string> names;
    return names;
}

} // namespace

void SetForDockAlone(const char* name, const char* value) {
    SetForDock().emplace_back(name);
    ::setenv(name, value, 1);
}

std::vector<std::string> NamesWithheldFromChildren() {
    std::vector<std::string> names{"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"};
    names.insert(names.end(), SetForDock().begin(), SetForDock().end());
    return names;
}

std::vector<char*> ChildEnvironment() {
    const std::vector<std::string> withheld = NamesWithheldFromChildren();
    std::vector<char*> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        // An entry without '=' counts as a name in full, since a search that finds nothing leaves
        // substr the whole text.
        const std::string_view name = text.substr(0, text.find('='));
        if (std::find(withheld.begin(), withheld.end(), name) == withheld.end())
            entries.push_back(*entry);
    }
    entries.push_back(nullptr);
    return entries;
}

} // namespace platform
