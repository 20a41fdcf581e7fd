#pragma once
// Running a real child program from a test: waited for with its output
// captured, or started in the background.

#include <optional>
#include <string>
#include <vector>

namespace test_support {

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

} // namespace test_support
