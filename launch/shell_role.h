#pragma once
// The shell role: whether the dock stands in for the session's shell, and
// in that role the start of the programs of win.ini's load and run lists.
// Changing the exit command's text to "E&xit Windows" is the dock window's.

#include "platform/profile/profile.h"
#include "platform/shell/shell.h"

#include <string_view>

namespace launch {

enum class ShellRole { kNotShell, kShell };

// True when a [boot] shell value names the dock: "quaylet.exe" anywhere in
// it, A-Z compared as a-z, looking at its first 254 characters only.
bool NamesTheDock(std::string_view shellValue);

// Starts every name of LIST, left to right, with SHOWCMD through
// ShellExecute with no owner, parameters or directory. Only the blank
// separates names; two blanks in a row or a leading blank give an empty
// name, which is started (and fails) like any other; a trailing blank ends
// the list. Results are not looked at.
void StartNames(platform::Shell& shell, std::string_view list, int showCmd);

// Decides the role once at start-up. The dock is the shell when system.ini
// names it (as the session program, the profile layer supplies that value);
// then the [windows] load programs start minimized, then the run programs
// shown normally, each list read whole.
ShellRole CheckShell(platform::Profile& profile, platform::Shell& shell);

} // namespace launch
