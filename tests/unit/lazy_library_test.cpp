// Libraries opened on first use: the loader fills a table only when the
// library and every function in it are there, and without SDL or GIO the
// sound, the starts and the session fail as they do when nothing can play,
// start or answer. The missing libraries are made so by wrapping dlopen.

#include "platform/lazy_library/lazy_library.h"
#include "platform/session/session_linux.h"
#include "platform/shell/shell.h"
#include "platform/shell/start_gio.h"
#include "platform/sound/sound_sdl.h"
#include "temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" void* __real_dlopen(const char* file, int mode);

// SDL and GIO are missing in this program; every other library is there.
extern "C" void* __wrap_dlopen(const char* file, int mode) {
    if (file && (std::strstr(file, "libSDL2") || std::strstr(file, "libgio")))
        return nullptr;
    return __real_dlopen(file, mode);
}

namespace {

using platform::LoadLibrarySymbols;
using platform::Symbol;

TEST(LazyLibrary, FillsTheTableWhenEveryFunctionIsThere) {
    double (*cosine)(double) = nullptr;
    double (*root)(double) = nullptr;
    ASSERT_TRUE(LoadLibrarySymbols("libm.so.6", {Symbol("cos", cosine), Symbol("sqrt", root)}));
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(root(9.0), 3.0);
}

TEST(LazyLibrary, RefusesAMissingLibraryOrFunction) {
    double (*cosine)(double) = nullptr;
    EXPECT_FALSE(LoadLibrarySymbols("libquaylet-none.so.0", {Symbol("cos", cosine)}));
    EXPECT_FALSE(LoadLibrarySymbols(
        "libm.so.6", {Symbol("cos", cosine), Symbol("quaylet_no_such_function", cosine)}));
}

// A playable sound: 8-bit mono PCM, a tenth of a second at 8 kHz.
std::string WriteWave(const std::string& dir) {
    const std::string path = dir + "/beep.wav";
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xff);
        return out;
    };
    const std::string samples(800, '\x90');
    std::ofstream(path, std::ios::binary)
        << "RIFF" << le(36 + samples.size(), 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2)
        << le(8000, 4) << le(8000, 4) << le(1, 2) << le(8, 2) << "data" << le(samples.size(), 4)
        << samples;
    return path;
}

TEST(LazyLibrary, WithoutSdlASoundIsSilence) {
    const test_support::TempDir tmp;
    const std::string& dir = tmp.Path();
    // Were SDL there, this sound would play into a file.
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (std::string(dir) + "/out.raw").c_str(), 1);
    platform::SdlSound sound;
    sound.sndPlaySound(WriteWave(dir), platform::SND_ASYNC);
    EXPECT_FALSE(sound.IsPlaying());
    sound.sndPlaySound("", 0);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST(LazyLibrary, WithoutGioTheStartsAndTheSessionFailCleanly) {
    std::vector<pid_t> pids;
    EXPECT_EQ(platform::LaunchDesktopEntry("/nowhere/app.desktop", {}, "", pids),
              platform::kErrorUnknown);
    EXPECT_EQ(platform::OpenWithDefaultApplication("/etc/hostname", "", pids),
              platform::kErrorNoAssociation);
    EXPECT_TRUE(pids.empty());
    // No session manager can be asked, so the request returns and says so.
    EXPECT_EQ(platform::LinuxSession().ExitWindows(), platform::ExitResult::kNoAnswer);
}

} // namespace
