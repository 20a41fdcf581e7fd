#pragma once
// Where a profile file named by a caller lies: a bare name in the Windows
// directory (matching an existing file without regard to letter case), any
// other name as an ordinary path; and the real file behind symbolic links.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The path FILE names as spelled: a bare name in the Windows directory.
std::string ProfilePath(const std::string& windowsDirectory, std::string_view file);

// An existing file of the Windows directory whose name differs from the bare
// name FILE only in ASCII letter case (QUAYLET.INI from a FAT volume).
std::optional<std::string> FindCaseVariant(const std::string& windowsDirectory,
                                           std::string_view file);

// ProfilePath, or its case variant when no file is spelled exactly so.
std::string ResolveProfilePath(const std::string& windowsDirectory, std::string_view file);

// Whether FILE names no directory, so that it lies in the Windows directory.
bool IsBareProfileName(std::string_view file);

// The file that PATH's chain of symbolic links ends at (PATH itself when it is
// no link); the end may not exist yet.
std::string FollowSymlinks(std::string path);

// The directory part of PATH ("." for a name without one).
std::string DirectoryOf(const std::string& path);
// The last name of PATH.
std::string BaseName(const std::string& path);

} // namespace platform
