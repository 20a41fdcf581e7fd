#include "platform/sound/sound_sdl.h"

#include "platform/icons/icon_bytes.h"
#include "platform/lazy_library/lazy_library.h"
#include "platform/windows_dir/dos_path.h"
#include "platform/windows_dir/windows_dir.h"

#include <SDL.h>
#include <cstring>
#include <glib-unix.h>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

// The device may still hold the last samples when the callback has handed
// them over; the end is signalled only after this many silent buffers.
constexpr int kSilentBuffersBeforeEnd = 2;
constexpr Uint16 kBufferFrames = 1024;
// SDL decodes a wave whole, on the caller's thread: a bigger file is not
// played, so that no file can take the dock's memory or its time.
constexpr std::uint64_t kMaxSoundFileSize = 16u << 20;

// The SDL functions a sound uses. SDL brings the sound servers' client
// libraries and their threads with it, so it is opened by the first sound.
struct SdlApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;

    bool Bind() {
        return LoadLibrarySymbols(
            "libSDL2-2.0.so.0",
            {Symbol("SDL_SetHint", SetHint), Symbol("SDL_InitSubSystem", InitSubSystem),
             Symbol("SDL_QuitSubSystem", QuitSubSystem),
             Symbol("SDL_RWFromConstMem", RWFromConstMem), Symbol("SDL_LoadWAV_RW", LoadWAV_RW),
             Symbol("SDL_FreeWAV", FreeWAV), Symbol("SDL_OpenAudioDevice", OpenAudioDevice),
             Symbol("SDL_PauseAudioDevice", PauseAudioDevice),
             Symbol("SDL_CloseAudioDevice", CloseAudioDevice)});
    }
};

} // namespace

// One sound being played: its decoded samples and its open device. Only the
// audio thread touches the position; the main thread frees everything only
// after SDL_CloseAudioDevice has stopped that thread.
struct SdlSound::Playing {
    // Spelt out: clang does not yet build an aggregate from parentheses.
    explicit Playing(const SdlApi& api) : sdl(api) {}

    const SdlApi& sdl;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    Uint32 position = 0;
    Uint8 silence = 0;
    int silentBuffers = 0;
    SDL_AudioDeviceID device = 0;
    int endedFd = -1;
    guint endedSource = 0;

    ~Playing() {
        if (device)
            sdl.CloseAudioDevice(device);
        if (endedSource)
            g_source_remove(endedSource);
        if (endedFd >= 0)
            ::close(endedFd);
        sdl.FreeWAV(samples);
    }

    static void Fill(void* data, Uint8* stream, int size) {
        auto* self = static_cast<Playing*>(data);
        const auto wanted = static_cast<Uint32>(size);
        const Uint32 left = self->length - self->position;
        const Uint32 copied = left < wanted ? left : wanted;
        std::memcpy(stream, self->samples + self->position, copied);
        std::memset(stream + copied, self->silence, wanted - copied);
        self->position += copied;
        if (copied == 0 && ++self->silentBuffers == kSilentBuffersBeforeEnd) {
            const std::uint64_t one = 1;
            // An eventfd write is safe from any thread and never blocks here.
            [[maybe_unused]] ssize_t written = ::write(self->endedFd, &one, sizeof one);
        }
    }
};

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() {
    Stop();
    StopAudio();
}

void SdlSound::Stop() {
    m_playing.reset();
}

void SdlSound::StopAudio() {
    if (!m_audioStarted)
        return;
    // Audio is started only by a sound, so SDL is loaded.
    LazyApi<SdlApi>()->QuitSubSystem(SDL_INIT_AUDIO);
    m_audioStarted = false;
}

// The main loop's side of the end signal.
struct SdlSoundEnd {
    static gboolean OnEnded(gint, GIOCondition, gpointer self) {
        static_cast<SdlSound*>(self)->Ended();
        return G_SOURCE_REMOVE;
    }
};

void SdlSound::Ended() {
    // The watch goes when its callback returns; the sound must not remove it.
    m_playing->endedSource = 0;
    Stop();
    StopAudio();
}

void SdlSound::sndPlaySound(std::string_view file, unsigned) {
    Stop();
    if (file.empty()) {
        StopAudio();
        return;
    }
    std::optional<std::string> path = LinuxPath(file);
    if (path && path->find('/') == std::string::npos)
        path = InWindowsDirectory(*path);

    // SDL is given the bytes, never the name: its own open would wait for
    // a FIFO's writer and read a device for ever.
    const auto opened = path ? FileByteSource::Open(*path) : std::nullopt;
    const auto bytes = opened ? ReadWhole(*opened, kMaxSoundFileSize) : std::nullopt;
    if (!bytes) {
        StopAudio();
        return;
    }
    // Without SDL every sound is silence.
    const SdlApi* sdl = LazyApi<SdlApi>();
    if (!sdl)
        return;
    auto playing = std::make_unique<Playing>(*sdl);
    SDL_AudioSpec format{};
    if (!sdl->LoadWAV_RW(sdl->RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                         &format, &playing->samples, &playing->length)) {
        StopAudio();
        return;
    }
    if (!m_audioStarted) {
        // SDL's events come up with its audio; their handlers must leave
        // SIGINT and SIGTERM to the dock, which ends on them.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        m_audioStarted = true;
    }
    playing->endedFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (playing->endedFd < 0) {
        StopAudio();
        return;
    }
    // Short buffers keep the start and the end signal close to the sound.
    format.samples = kBufferFrames;
    format.callback = &Playing::Fill;
    format.userdata = playing.get();
    SDL_AudioSpec obtained{};
    playing->device = sdl->OpenAudioDevice(nullptr, 0, &format, &obtained, 0);
    if (!playing->device) {
        playing.reset();
        StopAudio();
        return;
    }
    playing->silence = obtained.silence;
    playing->endedSource = g_unix_fd_add(playing->endedFd, G_IO_IN, &SdlSoundEnd::OnEnded, this);
    m_playing = std::move(playing);
    sdl->PauseAudioDevice(m_playing->device, 0);
}

} // namespace platform
