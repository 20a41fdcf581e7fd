#pragma once
// The starts that go through GIO: desktop entries, launched as their Exec
// line says, and folders and documents, opened with the default application
// for their content type (shared-mime-info and mimeapps.list). Started
// processes get their own session, default signals, the working directory
// asked for and the environment of child_environment.h, and are reaped
// from the GLib main loop.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// Launches the desktop entry at PATH with WORDS as its files (paths or
// URIs, relative ones taken from DIR or the current directory). Returns
// kStarted or an error code; the processes started are added to PIDS.
unsigned LaunchDesktopEntry(const std::string& path, const std::vector<std::string>& words,
                            std::string_view dir, std::vector<pid_t>& pids);

// Opens the existing file or folder PATH with the default application for
// its content type; kErrorNoAssociation when there is none.
unsigned OpenWithDefaultApplication(const std::string& path, std::string_view dir,
                                    std::vector<pid_t>& pids);

// Reaps PID from the GLib main loop when it ends, so it never stays a zombie.
void ReapChild(pid_t pid);

} // namespace platform
