#pragma once
// Helpers of the profile engine's tests: a private temporary directory, whole
// files as bytes, and running a real child program with its output captured.

#include <optional>
#include <string>
#include <vector>

namespace profile_test {

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it.
class TempDir final {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The whole file, or nothing when it does not exist.
std::optional<std::string> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Names in DIRECTORY, sorted, without "." and "..".
std::vector<std::string> ListDirectory(const std::string& directory);

struct ChildResult {
    int exitCode = -1; // -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// Runs PROGRAM with ARGS and QUAYLET_WINDIR=WINDOWSDIRECTORY, waits for it and
// returns its exit code, standard output and standard error; with OUTPUT its
// standard output goes there instead (out stays empty).
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& windowsDirectory,
                     const std::optional<std::string>& output = std::nullopt);

// Starts PROGRAM with ARGS in the background, output discarded; returns its pid.
int StartChild(const std::string& program, const std::vector<std::string>& args);

} // namespace profile_test
