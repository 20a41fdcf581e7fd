#pragma once
// The environment of the programs the dock starts: the one the dock was
// started with, less what was meant for the dock alone: the one-shot
// start-up tokens the desktop hands to the program it starts
// (XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID), and what the dock sets for
// itself (QT_QPA_PLATFORM=xcb in a Wayland session).

#include <string>
#include <vector>

namespace platform {

// Sets NAME, unset until now, to VALUE for the dock alone: started programs
// get it unset, as the dock was started. Call before any thread starts.
void SetForDockAlone(const char* name, const char* value);

// The names started programs are not given.
std::vector<std::string> NamesWithheldFromChildren();

// The dock's environment less those names, as execve takes it (ended by a
// null pointer); valid until the environment changes.
std::vector<char*> ChildEnvironment();

} // namespace platform
