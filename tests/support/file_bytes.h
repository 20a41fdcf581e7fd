#pragma once
// Whole files as bytes and directory listings, for tests that look at what
// a program left on disk.

#include <optional>
#include <string>
#include <vector>

namespace test_support {

// The whole file, or nothing when it does not exist.
std::optional<std::string> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Names in DIRECTORY, sorted, without "." and "..".
std::vector<std::string> ListDirectory(const std::string& directory);

} // namespace test_support
