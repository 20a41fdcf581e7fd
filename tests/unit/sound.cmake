if(TARGET quaylet_platform)
    quaylet_test(sound_sdl_test unit SOURCES sound_sdl_test.cpp LIBS quaylet_platform)
endif()
