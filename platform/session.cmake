# Leaving the session and the session role's shell value.
target_sources(quaylet_core PRIVATE session_profile.cpp)
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE session_linux.cpp)
endif()
