#pragma once
// Wave sounds, played in the background; a new sound replaces the one that
// is playing, and anything that cannot be played is silence.

#include <string_view>

namespace platform {

inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_NODEFAULT = 0x0002;

class Sound {
public:
    virtual ~Sound() = default;
    // FILE is a path, a DOS path of the Wine prefix or a bare name in the
    // Windows directory.
    virtual void sndPlaySound(std::string_view file, unsigned flags) = 0;
};

} // namespace platform
