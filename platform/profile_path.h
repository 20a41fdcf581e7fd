#pragma once
// Where a profile file named by a caller lies: a bare name in the Windows
// directory (matching an existing file without regard to letter case), any
// other name as an ordinary path; and the real file behind symbolic links.

#include <string>
#include <string_view>

namespace platform {

// Empty for an empty name.
std::string ResolveProfilePath(const std::string& windowsDirectory, std::string_view file);

// Whether FILE names no directory, so that it lies in the Windows directory.
bool IsBareProfileName(std::string_view file);

// The file that PATH's chain of symbolic links ends at (PATH itself when it is
// no link); the end may not exist yet.
std::string FollowSymlinks(std::string path);

// The directory part of PATH ("." for a name without one).
std::string DirectoryOf(const std::string& path);

} // namespace platform
