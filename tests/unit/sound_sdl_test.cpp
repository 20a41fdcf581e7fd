// Wave sounds through SDL's disk audio driver: the samples of real WAV files
// made here (8-bit and 16-bit PCM, IMA ADPCM) must reach the driver's output
// file; files that cannot be played are silence and start no audio at all,
// and nothing that is not a wave file of a sane size holds the caller up.

#include "platform/sound/sound_sdl.h"
#include "played_samples.h"
#include "start_record.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using test_support::kSilence16;
using test_support::kSilence8;
using test_support::PlayedAfterSilence;

namespace {

using Bytes = std::string;

void Put16(Bytes& out, unsigned value) {
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

struct WaveFormat {
    unsigned tag; // 1 PCM, 0x11 IMA ADPCM
    unsigned channels;
    std::uint32_t rate;
    unsigned bits;
    unsigned blockAlign;
    Bytes extra; // bytes after the 16 of the fmt chunk, size included
};

// A RIFF WAVE file: fmt, an optional fact chunk, data.
Bytes MakeWave(const WaveFormat& f, const Bytes& data,
               std::optional<std::uint32_t> factFrames = {}) {
    Bytes fmt;
    Put16(fmt, f.tag);
    Put16(fmt, f.channels);
    Put32(fmt, f.rate);
    Put32(fmt, f.tag == 1 ? f.rate * f.blockAlign : f.rate * f.blockAlign / 505);
    Put16(fmt, f.blockAlign);
    Put16(fmt, f.bits);
    fmt += f.extra;
    Bytes body = "WAVE";
    body += "fmt ";
    Put32(body, fmt.size());
    body += fmt;
    if (factFrames) {
        body += "fact";
        Put32(body, 4);
        Put32(body, *factFrames);
    }
    body += "data";
    Put32(body, data.size());
    body += data;
    Bytes file = "RIFF";
    Put32(file, body.size());
    return file + body;
}

Bytes Pcm8(std::size_t frames) {
    Bytes data;
    for (std::size_t i = 0; i < frames; ++i)
        data += char(16 + (i * 7) % 224);
    return data;
}

Bytes Pcm16Stereo(std::size_t frames) {
    Bytes data;
    for (std::size_t i = 0; i < frames; ++i) {
        Put16(data, (i * 97) & 0xffff);
        Put16(data, (0x8000 + i * 31) & 0xffff);
    }
    return data;
}

std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QUAYLET_WINDIR", m_dir.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        UseOutput("out.raw");
        m_threadsBefore = ThreadCount();
    }

    void UseOutput(const std::string& name) {
        m_output = m_dir + "/" + name;
        ::setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
    }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Plays FILE and waits until the sound has ended and its audio is down;
    // returns what reached the output.
    Bytes PlayToEnd(const std::string& file) {
        m_sound.sndPlaySound(file, platform::SND_ASYNC | platform::SND_NODEFAULT);
        EXPECT_TRUE(m_sound.IsPlaying()) << file;
        EXPECT_TRUE(RunMainLoopUntil([&] { return !m_sound.IsPlaying(); }));
        EXPECT_EQ(ThreadCount(), m_threadsBefore) << "an audio thread outlived the sound";
        return ReadAll(m_output);
    }

    test_support::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
    std::string m_output;
    std::size_t m_threadsBefore = 0;
    platform::SdlSound m_sound;
};

TEST_F(SoundTest, PcmSamplesReachTheOutput) {
    const Bytes eight = Pcm8(2000);
    const Bytes played8 = PlayToEnd(Write("eight.wav", MakeWave({1, 1, 8000, 8, 1, {}}, eight)));
    EXPECT_TRUE(PlayedAfterSilence(played8, eight, kSilence8, 1));

    UseOutput("out16.raw");
    const Bytes sixteen = Pcm16Stereo(1500);
    const Bytes played16 =
        PlayToEnd(Write("sixteen.wav", MakeWave({1, 2, 11025, 16, 4, {}}, sixteen)));
    EXPECT_TRUE(PlayedAfterSilence(played16, sixteen, kSilence16, 4));
}

TEST_F(SoundTest, ImaAdpcmIsDecodedAndPlayed) {
    // Mono blocks of 256 bytes: a header with the block's first sample and
    // step index 0, then nibbles of 0, which keep every sample of the block
    // at the header's value. Each block holds 505 samples.
    constexpr unsigned kBlock = 256;
    constexpr unsigned kPerBlock = 505;
    const std::int16_t levels[] = {1000, -2000, 3000, 12345};
    Bytes data;
    Bytes expected;
    for (const std::int16_t level : levels) {
        Put16(data, static_cast<std::uint16_t>(level));
        data += '\0'; // step index
        data += '\0'; // reserved
        data += Bytes(kBlock - 4, '\0');
        for (unsigned i = 0; i < kPerBlock; ++i)
            Put16(expected, static_cast<std::uint16_t>(level));
    }
    Bytes extra;
    Put16(extra, 2);
    Put16(extra, kPerBlock);
    const Bytes wave = MakeWave({0x11, 1, 8000, 4, kBlock, extra}, data, kPerBlock * 4);
    const Bytes played = PlayToEnd(Write("adpcm.wav", wave));
    EXPECT_TRUE(PlayedAfterSilence(played, expected, kSilence16, 2));
}

TEST_F(SoundTest, BareNameIsLookedForInTheWindowsDirectory) {
    const Bytes samples = Pcm8(800);
    Write("chimes.wav", MakeWave({1, 1, 8000, 8, 1, {}}, samples));
    EXPECT_TRUE(PlayedAfterSilence(PlayToEnd("chimes.wav"), samples, kSilence8, 1));
}

TEST_F(SoundTest, DosPathIsAFileOfTheWinePrefix) {
    test_support::WinePrefix prefix(m_dir + "/wine");
    prefix.LinkDrive('d', m_dir + "/cdrom");
    std::filesystem::create_directories(m_dir + "/cdrom/Sounds");
    const Bytes samples = Pcm8(700);
    Write("cdrom/Sounds/Tada.wav", MakeWave({1, 1, 8000, 8, 1, {}}, samples));
    EXPECT_TRUE(PlayedAfterSilence(PlayToEnd("D:\\SOUNDS\\TADA.WAV"), samples, kSilence8, 1));
}

TEST_F(SoundTest, UnplayableFilesAreSilenceAndStartNoAudio) {
    Write("notes.wav", "This is a text file, not a wave.\n");
    Write("empty.wav", "");
    Write("truncated.wav", MakeWave({1, 1, 8000, 8, 1, {}}, Pcm8(100)).substr(0, 30));
    for (const std::string& name :
         std::vector<std::string>{"notes.wav", "empty.wav", "truncated.wav", "missing.wav",
                                  m_dir + "/missing.wav", "/nonexistent/dir/x.wav", ""}) {
        m_sound.sndPlaySound(name, platform::SND_ASYNC | platform::SND_NODEFAULT);
        EXPECT_FALSE(m_sound.IsPlaying()) << name;
        EXPECT_FALSE(fs::exists(m_output)) << name << " opened an audio device";
        EXPECT_EQ(ThreadCount(), m_threadsBefore) << name;
    }
}

// The highest resident size the process has had, in bytes.
std::uint64_t PeakResidentBytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

// Runs PLAY; if it has not returned after a generous while, a writer opens
// FIFO and goes again, so that a call stuck opening or reading it comes back
// and the test fails instead of hanging. True when PLAY returned by itself.
bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& play) {
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool unblocked = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (returned.wait_for(lock, std::chrono::seconds(10), [&] { return done; }))
            return;
        unblocked = true;
        // Read-write opens of a FIFO never wait; closing it ends the reader's
        // wait with the end of the file.
        const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    });
    play();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    returned.notify_one();
    watchdog.join();
    return !unblocked;
}

TEST_F(SoundTest, FilesThatAreNoRegularWaveOfASaneSizeAreSilence) {
    // A FIFO nobody writes to, a directory, a device that never ends, and a
    // wave whose header claims 1.5 GB of samples over a sparse file.
    const std::string fifo = m_dir + "/fifo.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    constexpr std::uint32_t kHugeData = 1536u << 20;
    Bytes header = MakeWave({1, 2, 44100, 16, 4, {}}, "");
    Bytes sizes;
    Put32(sizes, header.size() - 8 + kHugeData);
    Put32(sizes, kHugeData);
    header.replace(4, 4, sizes.substr(0, 4));
    header.replace(header.size() - 4, 4, sizes.substr(4));
    const std::string huge = Write("huge.wav", header);
    fs::resize_file(huge, header.size() + kHugeData);
    const std::uint64_t peakBefore = PeakResidentBytes();

    for (const std::string& name : {fifo, m_dir, std::string("/dev/zero"), huge}) {
        EXPECT_TRUE(ReturnsWithoutAWriter(
            fifo,
            [&] { m_sound.sndPlaySound(name, platform::SND_ASYNC | platform::SND_NODEFAULT); }))
            << name << " held the call up until the FIFO was written";
        EXPECT_FALSE(m_sound.IsPlaying()) << name;
        m_sound.sndPlaySound("", 0);
        EXPECT_FALSE(fs::exists(m_output)) << name << " opened an audio device";
    }
    EXPECT_LT(PeakResidentBytes() - peakBefore, 64u << 20) << "the huge file was read";
}

TEST_F(SoundTest, WavesUpTo16MegabytesPlay) {
    // Sixteen-bit stereo at 44.1 kHz: the whole file, header included, at
    // the limit and one frame over it.
    constexpr std::size_t kLimit = 16u << 20;
    const WaveFormat cd{1, 2, 44100, 16, 4, {}};
    const std::size_t headerSize = MakeWave(cd, "").size();
    const Bytes atLimit = MakeWave(cd, Bytes(kLimit - headerSize, '\1'));
    ASSERT_EQ(atLimit.size(), kLimit);
    const Bytes overLimit = MakeWave(cd, Bytes(kLimit - headerSize + 4, '\1'));
    constexpr unsigned kFlags = platform::SND_ASYNC | platform::SND_NODEFAULT;
    m_sound.sndPlaySound(Write("over.wav", overLimit), kFlags);
    EXPECT_FALSE(m_sound.IsPlaying()) << "a wave over the limit plays";
    m_sound.sndPlaySound(Write("at.wav", atLimit), kFlags);
    EXPECT_TRUE(m_sound.IsPlaying()) << "a wave at the limit is silence";
    m_sound.sndPlaySound("", 0);
}

TEST_F(SoundTest, NewSoundStopsTheOnePlaying) {
    const Bytes longSound = Pcm8(8000 * 20); // twenty seconds
    const std::string first = Write("long.wav", MakeWave({1, 1, 8000, 8, 1, {}}, longSound));
    m_sound.sndPlaySound(first, platform::SND_ASYNC | platform::SND_NODEFAULT);
    const std::string firstOutput = m_output;
    UseOutput("second.raw");
    const Bytes shortSound = Pcm8(400);
    const Bytes played =
        PlayToEnd(Write("short.wav", MakeWave({1, 1, 8000, 8, 1, {}}, shortSound)));
    EXPECT_TRUE(PlayedAfterSilence(played, shortSound, kSilence8, 1));
    // The long sound's device is gone (no audio thread is left, see
    // PlayToEnd), and its output stopped far short of its length.
    EXPECT_LT(fs::file_size(firstOutput), longSound.size() / 4);
}

TEST_F(SoundTest, SoundsLeaveTheDocksSignalsAlone) {
    m_sound.sndPlaySound(Write("tick.wav", MakeWave({1, 1, 8000, 8, 1, {}}, Pcm8(200))),
                         platform::SND_ASYNC | platform::SND_NODEFAULT);
    ASSERT_TRUE(m_sound.IsPlaying());
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ::sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
    EXPECT_TRUE(RunMainLoopUntil([&] { return !m_sound.IsPlaying(); }));
}

} // namespace
