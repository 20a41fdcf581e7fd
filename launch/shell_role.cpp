#include "launch/shell_role.h"

#include "platform/profile/profile_values.h"
#include "platform/program_file.h"
#include "platform/session/session_profile.h"
#include "platform/text/ascii_case.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace launch {
namespace {

// The shell value is read into a 255-byte buffer.
constexpr std::size_t kShellValueLength = 254;

} // namespace

bool NamesTheDock(std::string_view shellValue) {
    std::string lower(shellValue.substr(0, kShellValueLength));
    std::ranges::transform(lower, lower.begin(), platform::AsciiLower);
    return lower.find(platform::kProgramFile) != std::string::npos;
}

void StartNames(platform::Shell& shell, std::string_view list, int showCmd) {
    while (!list.empty()) {
        const std::size_t blank = list.find(' ');
        const std::string_view name = list.substr(0, blank);
        shell.ShellExecute(nullptr, name, {}, {}, showCmd);
        list.remove_prefix(blank == std::string_view::npos ? list.size() : blank + 1);
    }
}

ShellRole CheckShell(platform::Profile& profile, platform::Shell& shell) {
    const std::string shellValue = profile.GetPrivateProfileString(
        platform::kShellSection, platform::kShellKey, "", platform::kShellFile);
    if (!NamesTheDock(shellValue)) {
        return ShellRole::kNotShell;
    }
    // The lists are read whole: full paths pass 254 characters easily, and
    // a name cut there would start something else.
    StartNames(shell, profile.GetProfileString("windows", "load", ""), platform::SW_SHOWMINIMIZED);
    StartNames(shell, profile.GetProfileString("windows", "run", ""), platform::SW_SHOWNORMAL);
    return ShellRole::kShell;
}

} // namespace launch
