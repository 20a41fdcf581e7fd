# Wave sounds over SDL2 audio.
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE sound_sdl.cpp)
endif()
