#pragma once
// Wave sounds over SDL2 audio. A sound plays in the background from a
// device of its own; a new sound closes the device of the one playing.
// SDL's audio is started by the first sound and shut down again when a
// sound has ended, so an idle dock has no audio thread. The end is
// signalled from SDL's callback through an eventfd watched by the GLib
// main loop, never polled.

#include "platform/sound/sound.h"

#include <memory>

namespace platform {

class SdlSound final : public Sound {
public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Plays FILE, a bare name lying in the Windows directory. Sounds are
    // always asynchronous and never replaced by a default sound: a missing
    // or unplayable file is silence, and so is anything but a regular file
    // of at most 16 MB, which is read without waiting on anyone.
    void sndPlaySound(std::string_view file, unsigned flags) override;

    // True from the start of a sound until its device has been closed.
    bool IsPlaying() const { return m_playing != nullptr; }

private:
    struct Playing;

    friend struct SdlSoundEnd;

    void Stop();
    void StopAudio();
    void Ended();

    std::unique_ptr<Playing> m_playing;
    bool m_audioStarted = false;
};

} // namespace platform
