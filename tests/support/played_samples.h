#pragma once
// What a test reads back from SDL's disk audio output: the device plays
// silence from the moment it is opened until the sound unpauses it, a
// buffer or more when the machine is loaded, so a sound's samples follow
// some silence rather than start the file.

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace test_support {

constexpr char kSilence8 = '\x80'; // unsigned 8-bit samples
constexpr char kSilence16 = '\0';  // signed 16-bit samples

// Whether PLAYED holds SAMPLES whole, at a frame of FRAMEBYTES, after nothing
// but SILENCE.
inline testing::AssertionResult PlayedAfterSilence(const std::string& played,
                                                   const std::string& samples, char silence,
                                                   std::size_t frameBytes) {
    const std::size_t start = played.find(samples);
    if (start == std::string::npos)
        return testing::AssertionFailure()
               << "the samples are not in the " << played.size() << " bytes played";
    if (start % frameBytes != 0)
        return testing::AssertionFailure() << "the samples start within a frame, at " << start;
    const std::size_t noise = played.find_first_not_of(silence);
    if (noise < start)
        return testing::AssertionFailure()
               << "byte " << noise << " before the samples at " << start << " is not silence";
    return testing::AssertionSuccess();
}

} // namespace test_support
